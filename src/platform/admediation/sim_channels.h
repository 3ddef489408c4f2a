#pragma once
// The simulated SDK's three full-screen channels.
#include "platform/admediation/advert_slot.h"
#include "platform/admediation/channels.h"
#include "platform/admediation/full_screen_ads.h"
#include "platform/admediation/network.h"

namespace admediation {

class SimInterstitial final : public InterstitialChannel {
public:
    explicit SimInterstitial(Network& network);

    void load() override;
    bool is_loaded() override;
    void show() override;

    void close() { ads_.close(); }

private:
    Network& network_;
    FullScreenAds ads_;
};

class SimAppOpen final : public AppOpenChannel {
public:
    explicit SimAppOpen(Network& network);

    void load() override;
    void show(Advert advert) override;

    void close() { ads_.close(); }

private:
    Network& network_;
    FullScreenAds ads_;
};

class SimRewarded final : public RewardedChannel {
public:
    explicit SimRewarded(Network& network);

    bool is_loaded() override;
    void show() override;

    // From initialisation on, the SDK keeps an advert loaded by itself.
    void start_loading(double time) { slot_.load(time); }
    // Watched to the end: the reward, and closed, in the order asked.
    void watch(ClosedFirst closed_first);
    // Closed early: no reward.
    void close();
    void extra_reward() { raise_soon(received_reward); }

private:
    void raise_soon(const Event<>& event);

    Network& network_;
    AdvertSlot slot_;
};

}  // namespace admediation
