#pragma once
// The full-screen advert channels; each exists once per SDK.
#include <cstdint>

#include "platform/admediation/ad_error.h"
#include "platform/admediation/event.h"

namespace admediation {

// Names one loaded (or requested) full-screen advert; id 0 names none.
struct Advert {
    std::uint64_t id = 0;
    bool operator==(const Advert&) const = default;
};

struct FullScreenEvents {
    Event<Advert> loaded;
    Event<Advert, const AdError&> load_failed;
    Event<Advert> opened;
    Event<Advert, const AdError&> open_failed;
    Event<Advert> closed;
};

class InterstitialChannel : public FullScreenEvents {
public:
    virtual void load() = 0;
    virtual bool is_loaded() = 0;
    virtual void show() = 0;

protected:
    ~InterstitialChannel() = default;
};

// Keeps an advert loaded by itself once the SDK is initialised, so it has no load request.
class RewardedChannel {
public:
    Event<> opened;
    Event<> closed;
    Event<> received_reward;
    Event<const AdError&> error;

    virtual bool is_loaded() = 0;
    virtual void show() = 0;

protected:
    ~RewardedChannel() = default;
};

class AppOpenChannel : public FullScreenEvents {
public:
    virtual void load() = 0;
    // Shows the advert that the loaded event named.
    virtual void show(Advert advert) = 0;

protected:
    ~AppOpenChannel() = default;
};

}  // namespace admediation
