#pragma once
// The promotion panel for five other games of ours: one shown at a time,
// rotating every 5 s of game time, each with a link to its store page.
#include <cstddef>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/list.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class crossPromotion : public engine::Component {
public:
    static void describe(engine::TypeBuilder<crossPromotion>& type);

    void on_start() override;
    // One cycle through the five; its last step starts the next cycle.
    engine::Routine CrossAds();

    void PromoGameA();
    void PromoGameB();
    void PromoGameC();
    void PromoGameD();
    void PromoGameE();

    engine::List<engine::Ref<engine::GameObject>> AdsPromotion;

private:
    // Element `shown` on, the other four off, set in element order.
    void show_only(int shown);
    void open_promoted_game(std::size_t game);
};
