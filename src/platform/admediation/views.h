#pragma once
// Adverts that sit in a corner or along an edge of the game's screen.
#include "platform/admediation/ad_error.h"
#include "platform/admediation/event.h"

namespace admediation {

enum class BannerSize { Standard };

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
    bool operator==(const Color&) const = default;
};

// A banner comes on screen by itself when a load completes; there is no show request.
// The SDK owns its views: a reference stays valid for the SDK's lifetime, and using a
// destroyed view throws std::logic_error.
class BannerView {
public:
    Event<BannerView&> loaded;
    Event<BannerView&, const AdError&> failed_to_load;
    Event<BannerView&> opened;
    Event<BannerView&, const AdError&> failed_to_open;
    Event<BannerView&> closed;

    virtual void load() = 0;
    virtual void destroy() = 0;

protected:
    BannerView() = default;
    ~BannerView() = default;
};

// A native advert in a rectangle of its own; a load brings it on screen, hide takes it off.
class NativeView {
public:
    Event<NativeView&> loaded;
    Event<NativeView&, const AdError&> failed_to_load;

    virtual void set_background_color(Color color) = 0;
    virtual void load() = 0;
    virtual void hide() = 0;

protected:
    NativeView() = default;
    ~NativeView() = default;
};

}  // namespace admediation
