#pragma once
// The advert network on screen: the banner and native views as cards where the
// SDK places them, and a covering advert as an overlay with a countdown and a
// close button. A rewarded advert pays only when it was watched to its end.
#include <optional>
#include <string>
#include <utility>

#include "app/advert_end.h"
#include "app/window/draw_list.h"
#include "platform/admediation/simulation.h"

namespace window {

// A banner or native view that shows an advert, where it sits on the canvas.
struct AdvertView {
    enum class Kind { Banner, Native } kind;
    CanvasRect rect;
    glm::vec4 background{1.0f};  // natives only
};
AdvertView native_view(const admediation::NativeInfo& native);
AdvertView banner_view(const admediation::BannerInfo& banner);

// Visits the views showing now: the natives in creation order, then the banner,
// which draws on top.
template <class F>
void visit_shown_advert_views(const admediation::Simulation& ads, F&& visit) {
    for (int number = 1;; ++number) {
        const auto native = ads.native(number);
        if (!native) break;
        if (native->shown) visit(native_view(*native));
    }
    if (const auto banner = ads.banner(); banner && banner->shown) visit(banner_view(*banner));
}

// Adds the banner and the native views that show an advert.
void collect_advert_views(const admediation::Simulation& ads, DrawList& list);

class AdvertOverlay {
public:
    // How long each covering advert plays, in seconds.
    static double length_of(admediation::FullScreen advert);
    // Where the close button sits on the canvas.
    static CanvasRect close_button();

    // Follows the covering advert; a new one starts from its beginning. `watched` is
    // real time that it played for since the last call (none while the game is paused).
    void update(const admediation::Simulation& ads, double watched);
    bool showing() const { return showing_.has_value(); }
    double seconds_left() const;
    // The viewer closes the advert: watched to its end, it counts as watched (a
    // rewarded advert pays); before that it is closed early, with no reward.
    void close(admediation::Simulation& ads);
    // While it shows, every press is the viewer's (the close button closes it), not the game's:
    // true when the overlay took the press.
    bool take_press(admediation::Simulation& ads, glm::vec2 canvas);
    // How the last advert closed since the last call ended, once.
    std::optional<app::AdvertEnd> take_ending() { return std::exchange(ending_, std::nullopt); }
    void collect(DrawList& list) const;

private:
    void refresh_texts();

    std::optional<admediation::FullScreen> showing_;
    std::optional<app::AdvertEnd> ending_;
    double played_ = 0.0;
    long shown_seconds_ = -1;  // the countdown's texts were made for this many seconds left
    std::string title_, caption_, countdown_;
};

}  // namespace window
