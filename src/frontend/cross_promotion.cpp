/*
 * Rotates the promotion panel and opens the store pages behind its buttons. on_start turns on
 * element 0 and starts CrossAds, which steps through elements 1 to 4, returns to 0 and starts
 * itself anew. Each button handler passes a fixed position to open_promoted_game, so
 * settings.promoted_games has to keep the order of the buttons.
 */
#include "frontend/cross_promotion.h"

#include "frontend/store_links.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"

namespace {
constexpr int kPromotions = 5;
constexpr float kSecondsEach = 5.0f;
}  // namespace

void crossPromotion::describe(engine::TypeBuilder<crossPromotion>& type) {
    type.field("AdsPromotion", &crossPromotion::AdsPromotion)
        .operation("PromoGameA", &crossPromotion::PromoGameA)
        .operation("PromoGameB", &crossPromotion::PromoGameB)
        .operation("PromoGameC", &crossPromotion::PromoGameC)
        .operation("PromoGameD", &crossPromotion::PromoGameD)
        .operation("PromoGameE", &crossPromotion::PromoGameE);
}

void crossPromotion::on_start() {
    AdsPromotion[0]->set_active(true);
    start_routine(CrossAds());
}

engine::Routine crossPromotion::CrossAds() {
    for (int shown = 1; shown < kPromotions; ++shown) {
        co_await engine::wait_seconds(kSecondsEach);
        show_only(shown);
    }
    // The last element gets its full 5 s too: the changes come at 5, 10, 15 and 20 s, and element
    // 0 returns at 25 s.
    co_await engine::wait_seconds(kSecondsEach);
    show_only(0);
    start_routine(CrossAds());
}

void crossPromotion::show_only(int shown) {
    for (int i = 0; i < kPromotions; ++i) AdsPromotion[i]->set_active(i == shown);
}

void crossPromotion::open_promoted_game(std::size_t game) {
    const engine::Settings& settings = world().app().settings();
    world().app().open_url(frontend::app_details_link(settings, settings.promoted_games.at(game)));
}

void crossPromotion::PromoGameA() { open_promoted_game(0); }
void crossPromotion::PromoGameB() { open_promoted_game(1); }
void crossPromotion::PromoGameC() { open_promoted_game(2); }
void crossPromotion::PromoGameD() { open_promoted_game(3); }
void crossPromotion::PromoGameE() { open_promoted_game(4); }
