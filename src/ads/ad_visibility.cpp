/*
 * Turns component lifecycle events into calls: creation keeps the object across scene loads, while
 * enabling and disabling load or hide native slots 3 and 4 through CustomADS::instance.
 */
#include "ads/ad_visibility.h"

#include "ads/custom_ads.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"

void dontDestroyAds::describe(engine::TypeBuilder<dontDestroyAds>&) {}
void dontDestroyAds::on_create() { world().keep_across_loads(game_object()); }

void diaEnableAd::describe(engine::TypeBuilder<diaEnableAd>&) {}
void diaEnableAd::on_enable() {
    // Before any ad manager has started there is nothing to show.
    if (CustomADS* ads = CustomADS::instance.get()) {
        ads->ShowNativeAd3();
        ads->ShowNativeAd4();
    }
}

void diaDisableAd::describe(engine::TypeBuilder<diaDisableAd>&) {}
void diaDisableAd::on_disable() {
    // The slot is empty until CustomADS::on_start fills it, so an earlier disable does nothing.
    if (CustomADS* ads = CustomADS::instance.get()) {
        ads->HideNativeAd3();
        ads->HideNativeAd4();
    }
}
