/*
 * Lays out and draws the simulated adverts in canvas units. Banner and native views are placed
 * from the SDK's own pixel layout and added to the draw list as cards. A full-screen advert is
 * followed by AdvertOverlay: update tracks which one covers the game and how long it has played,
 * collect draws it from the texts prepared there, and a press on the close button ends it in the
 * simulation, as watched or closed early.
 */
#include "app/window/advert_layer.h"

#include <cmath>

#include "platform/admediation/position.h"

namespace window {

namespace {

// The simulated SDK lays its views out on a 1920x1080 screen, in its own pixels.
constexpr float kSdkToCanvas = engine::kCanvasWidth / 1920.0f;
constexpr float kBannerWidth = 728.0f, kBannerHeight = 90.0f;

// Without flags the view sits at the top left, moved by its offset. The centre and middle flags
// add the offset to the centred place, while right and bottom subtract it, so a positive offset
// moves the view inwards from that edge. In SDK pixels, a centred banner 728 wide starts at (1920
// - 728) / 2 = 596.
CanvasRect place(int position, float offset_x, float offset_y, float width, float height) {
    const float w = width * kSdkToCanvas, h = height * kSdkToCanvas;
    const float ox = offset_x * kSdkToCanvas, oy = offset_y * kSdkToCanvas;
    float x = ox, y = oy;
    if (position & admediation::kCentre) x = (engine::kCanvasWidth - w) * 0.5f + ox;
    if (position & admediation::kRight) x = engine::kCanvasWidth - w - ox;
    if (position & admediation::kMiddle) y = (engine::kCanvasHeight - h) * 0.5f + oy;
    if (position & admediation::kBottom) y = engine::kCanvasHeight - h - oy;
    return {x, y, w, h};
}

// Takes the margin off all four sides, so the size shrinks by twice as much: 100 wide inset by 2
// is 96. Nothing clamps it, so the rectangle must be larger than both margins.
CanvasRect inset(const CanvasRect& r, float by) { return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }

constexpr glm::vec4 kCardWhite{0.97f, 0.97f, 0.98f, 1.0f};
constexpr glm::vec4 kInk{0.12f, 0.12f, 0.16f, 1.0f};
constexpr glm::vec4 kBadge{0.98f, 0.75f, 0.1f, 1.0f};
constexpr glm::vec4 kAction{0.1f, 0.45f, 0.95f, 1.0f};

void badge(const CanvasRect& card, DrawList& list) {
    const CanvasRect r{card.x + 6.0f, card.y + 6.0f, 34.0f, 20.0f};
    list.panel(r, kBadge, 4.0f);
    list.text(r, "Ad", 14.0f, kInk);
}

void banner_card(const CanvasRect& r, DrawList& list) {
    list.panel(r, {0.55f, 0.57f, 0.62f, 1.0f}, 4.0f);
    // Leaves a 2-unit rim of the grey panel showing as the card's border.
    list.panel(inset(r, 2.0f), kCardWhite, 3.0f);
    badge(r, list);
    list.text({r.x + 44.0f, r.y, r.width * 0.62f - 44.0f, r.height}, "Advertisement", 22.0f, kInk);
    const CanvasRect action{r.x + r.width * 0.7f, r.y + r.height * 0.2f, r.width * 0.26f, r.height * 0.6f};
    list.panel(action, kAction, 6.0f);
    list.text(action, "OPEN", 18.0f, kCardWhite);
}

// The background colour comes from the native layout and shows as a 14-unit frame around the white
// content. Texts and button are placed as fractions of that content, so they follow the view's
// size.
void native_card(const CanvasRect& r, glm::vec4 background, DrawList& list) {
    list.panel(r, background, 8.0f);
    const CanvasRect content = inset(r, 14.0f);
    list.panel(content, kCardWhite, 6.0f);
    badge(content, list);
    list.text({content.x, content.y + content.height * 0.12f, content.width, content.height * 0.3f}, "Sponsored", 30.0f,
              kInk);
    list.text({content.x, content.y + content.height * 0.42f, content.width, content.height * 0.2f},
              "A game you may like", 20.0f, {0.35f, 0.35f, 0.4f, 1.0f});
    const CanvasRect action{content.x + content.width * 0.2f, content.y + content.height * 0.7f, content.width * 0.6f,
                            content.height * 0.2f};
    list.panel(action, kAction, 8.0f);
    list.text(action, "INSTALL", 22.0f, kCardWhite);
}

}  // namespace

AdvertView native_view(const admediation::NativeInfo& native) {
    const admediation::NativeLayout& l = native.layout;
    const admediation::Color& c = l.background;
    return {AdvertView::Kind::Native,
            place(l.position, static_cast<float>(l.offset_x), static_cast<float>(l.offset_y),
                  static_cast<float>(l.width), static_cast<float>(l.height)),
            {c.r, c.g, c.b, c.a}};
}

AdvertView banner_view(const admediation::BannerInfo& banner) {
    return {AdvertView::Kind::Banner, place(banner.position, 0.0f, 0.0f, kBannerWidth, kBannerHeight)};
}

void collect_advert_views(const admediation::Simulation& ads, DrawList& list) {
    visit_shown_advert_views(ads, [&](const AdvertView& view) {
        if (view.kind == AdvertView::Kind::Banner)
            banner_card(view.rect, list);
        else
            native_card(view.rect, view.background, list);
    });
}

double AdvertOverlay::length_of(admediation::FullScreen advert) {
    return advert == admediation::FullScreen::Rewarded ? 5.0 : 3.0;
}

// Shared by take_press and collect, so the area that reacts is the one drawn.
CanvasRect AdvertOverlay::close_button() { return {1180.0f, 24.0f, 72.0f, 72.0f}; }

void AdvertOverlay::update(const admediation::Simulation& ads, double watched) {
    const auto covered = ads.covered();
    // A change of advert, including to none, restarts the clock, and the time passed in with that
    // call is not counted.
    if (covered != showing_) {
        showing_ = covered;
        played_ = 0.0;
        // The seconds left are never negative, so -1 makes refresh_texts rebuild the texts for the
        // new advert.
        shown_seconds_ = -1;
    } else if (showing_) {
        played_ += watched;
    }
    if (showing_) refresh_texts();
}

double AdvertOverlay::seconds_left() const { return showing_ ? std::max(0.0, length_of(*showing_) - played_) : 0.0; }

// While an advert shows, every press is reported as taken, even one beside the close button, so
// the caller can tell it was not meant for the game.
bool AdvertOverlay::take_press(admediation::Simulation& ads, glm::vec2 canvas) {
    if (!showing()) return false;
    if (close_button().contains(canvas)) close(ads);
    return true;
}

void AdvertOverlay::close(admediation::Simulation& ads) {
    if (!ads.covered()) return;
    // The outcome depends on the time played: a rewarded advert lasts 5 seconds, so closing at 4.2
    // leaves 0.8 and counts as closed early, while closing at 5 or later counts as watched.
    if (seconds_left() <= 0.0) {
        ads.watch(admediation::ClosedFirst::No);
        ending_ = app::AdvertEnd::Watched;
    } else {
        ads.close();
        ending_ = app::AdvertEnd::ClosedEarly;
    }
    // Takes over the simulation's new state at once instead of at the next update; zero, because
    // no time has passed.
    update(ads, 0.0);
}

void AdvertOverlay::refresh_texts() {
    // Rounds up, so 2.1 seconds left reads "3" and zero appears only once the advert has really
    // played out.
    const long seconds = std::lround(std::ceil(seconds_left()));
    // The texts change only with the whole second, so other frames keep the strings they have.
    if (seconds == shown_seconds_) return;
    shown_seconds_ = seconds;
    const bool rewarded = showing_ == admediation::FullScreen::Rewarded;
    // The app-open advert also plays on the very first launch, so it does not welcome anyone back.
    title_ = rewarded ? "Rewarded advert" : "Advertisement";
    // An empty countdown is also the sign by which collect switches the dial to its finished look.
    countdown_ = seconds > 0 ? std::to_string(seconds) : "";
    if (rewarded)
        caption_ = seconds > 0 ? "Watch to the end to earn your reward" : "Reward earned: close to collect";
    else
        caption_ = seconds > 0 ? "The advert ends in a moment" : "Close to go back to the game";
}

void AdvertOverlay::collect(DrawList& list) const {
    if (!showing_) return;
    list.panel({0.0f, 0.0f, engine::kCanvasWidth, engine::kCanvasHeight}, {0.03f, 0.03f, 0.06f, 0.96f});
    const CanvasRect card{240.0f, 130.0f, 800.0f, 460.0f};
    list.panel(card, {0.16f, 0.2f, 0.34f, 1.0f}, 18.0f);
    badge(inset(card, 10.0f), list);
    list.text({card.x, card.y + 40.0f, card.width, 70.0f}, title_, 48.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    const CanvasRect dial{card.x + card.width * 0.5f - 80.0f, card.y + 150.0f, 160.0f, 160.0f};
    // A corner radius of half the 160-unit side makes the panel a circle. It is green with "OK"
    // once the countdown is empty, and badge yellow with the seconds before that.
    list.panel(dial, countdown_.empty() ? glm::vec4{0.2f, 0.75f, 0.35f, 1.0f} : kBadge, 80.0f);
    list.text(dial, countdown_.empty() ? std::string_view("OK") : std::string_view(countdown_), 72.0f, kInk);
    list.text({card.x, card.y + 350.0f, card.width, 60.0f}, caption_, 28.0f, {0.85f, 0.88f, 0.95f, 1.0f});
    const CanvasRect close = close_button();
    list.panel(close, {0.92f, 0.92f, 0.95f, 1.0f}, close.width * 0.5f);
    list.text(close, "X", 40.0f, kInk);
}

}  // namespace window
