#pragma once
// The simulated SDK's banner and native views, and what the runner and the window read
// of them.
#include <string>

#include "platform/admediation/network.h"
#include "platform/admediation/view_loads.h"
#include "platform/admediation/views.h"

namespace admediation {

struct BannerInfo {
    BannerSize size = BannerSize::Standard;
    int position = 0;
    bool shown = false;
};

// Where a native view sits, and its background.
struct NativeLayout {
    int position = 0;
    int offset_x = 0;
    int offset_y = 0;
    int width = 0;
    int height = 0;
    Color background;  // transparent until set
};

struct NativeInfo {
    NativeLayout layout;
    bool shown = false;
};

// Nobody taps a simulated banner, so it never raises opened or closed. With fill FailShow
// its advert loads, then failed_to_open is raised and the banner stays off screen.
class SimBannerView final : public BannerView {
public:
    SimBannerView(Network& network, BannerSize size, int position);

    void load() override;
    void destroy() override;

    bool destroyed() const { return loads_.removed(); }
    BannerInfo info() const { return {size_, position_, loads_.shown()}; }

private:
    void require_alive() const;

    Network& network_;
    BannerSize size_;
    int position_;
    ViewLoads loads_;
};

class SimNativeView final : public NativeView {
public:
    // `number`: the view's place in creation order, from 1, which names it in the journal.
    SimNativeView(Network& network, int number, const NativeLayout& layout);

    void set_background_color(Color color) override;
    void load() override;
    void hide() override;

    NativeInfo info() const { return {layout_, loads_.shown()}; }

private:
    Network& network_;
    int number_;
    NativeLayout layout_;
    ViewLoads loads_;
};

}  // namespace admediation
