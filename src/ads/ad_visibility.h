#pragma once
// Small components that tie adverts and survival to the object that carries them.
#include "platform/engine/component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// Keeps its object across scene loads.
class dontDestroyAds : public engine::Component {
public:
    static void describe(engine::TypeBuilder<dontDestroyAds>& type);
    void on_create() override;
};

// Shows the bottom native slots whenever its object becomes active.
class diaEnableAd : public engine::Component {
public:
    static void describe(engine::TypeBuilder<diaEnableAd>& type);
    void on_enable() override;
};

// Hides the bottom native slots whenever its object stops being active, also when its scene goes.
class diaDisableAd : public engine::Component {
public:
    static void describe(engine::TypeBuilder<diaDisableAd>& type);
    void on_disable() override;
};
