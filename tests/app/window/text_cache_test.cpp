// Texts share one atlas texture with a white spot for panels, so a UI is drawn at once;
// a full atlas still draws every text, and is filled again from empty.
#include "app/window/text_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window/frame_drawer.h"
#include "screen_test_support.h"

namespace window_test {
namespace {

// Checks where the text cache puts its textures, by turning their uv corners into texel rectangles
// and comparing these and the texture names. The white spot's texture stands for the atlas: a text
// with the same texture lies in the atlas, a text with another one lies outside. Each test builds
// its own cache after SetUp has chosen the GL flavour, and calls end_frame where the next frame's
// behaviour matters.
struct Place {
    glm::vec2 low, high;
};

// Where a text lies in the atlas, in texels.
Place texels_of(const window::TextTexture& t) {
    const glm::vec2 atlas{window::TextCache::kAtlasWidth, window::TextCache::kAtlasHeight};
    return {t.uv_low * atlas, t.uv_high * atlas};
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: spans 0 to 10
// and 10 to 20 are apart.
bool overlap(const Place& a, const Place& b) {
    return a.low.x < b.high.x && b.low.x < a.high.x && a.low.y < b.high.y && b.low.y < a.high.y;
}

class Texts : public testing::TestWithParam<window::GlFlavour> {
protected:
    // The cache is made in the test body, which runs after this, so its textures belong to the
    // flavour under test.
    void SetUp() override { use_gl(GetParam()); }
};

TEST_P(Texts, ShareOneAtlasEachInItsOwnPlace) {
    window::TextCache texts(window::default_font_file());
    // The white spot goes in first, so every text is also checked against it and "PAUSE" ends up
    // at index 1.
    std::vector<Place> places{texels_of(texts.white())};
    for (const char* text : {"PAUSE", "26 km/h", "CHECK-POINT 1 / 7", "$ 0"}) {
        const window::TextTexture* t = texts.get(text, 32, 400, 60);
        ASSERT_NE(t, nullptr) << text;
        EXPECT_EQ(t->texture, texts.white().texture) << text;
        const Place p = texels_of(*t);
        EXPECT_FLOAT_EQ(p.high.x - p.low.x, static_cast<float>(t->width)) << text;
        EXPECT_FLOAT_EQ(p.high.y - p.low.y, static_cast<float>(t->height)) << text;
        for (const Place& other : places) EXPECT_FALSE(overlap(p, other)) << text;
        places.push_back(p);
    }
    const window::TextTexture* again = texts.get("PAUSE", 32, 400, 60);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(texels_of(*again).low, places[1].low) << "asked again, the same place";
    EXPECT_EQ(texts.get("", 32, 400, 60), nullptr) << "no glyphs, nothing to draw";
}

TEST_P(Texts, AFullAtlasStillDrawsEveryTextAndIsFilledAgain) {
    window::TextCache texts(window::default_font_file());
    // The number makes every text different, so none is answered from an earlier one and each
    // needs room of its own.
    const auto big = [](int i) { return "WWWW " + std::to_string(i); };
    int first_outside = -1;
    // Ends at the first text whose texture is not the atlas; 60 is only a bound, so an atlas that
    // never fills fails the check below instead of looping on.
    for (int i = 0; i < 60 && first_outside < 0; ++i) {
        const window::TextTexture* t = texts.get(big(i), 150, 4000, 300);
        ASSERT_NE(t, nullptr);
        if (t->texture == texts.white().texture) continue;
        first_outside = i;
        EXPECT_NE(t->texture, 0u);
        EXPECT_GT(t->uv_low.x, 0.0f) << "drawn inside its clear frame";
        EXPECT_LT(t->uv_high.x, 1.0f);
    }
    ASSERT_GE(first_outside, 1) << "some fit, then the atlas is full";
    // The atlas is emptied between frames, not in the middle of one, where texts already handed
    // out still point into it.
    texts.end_frame();
    const window::TextTexture* t = texts.get(big(first_outside), 150, 4000, 300);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->texture, texts.white().texture) << "the next frame, back in the emptied atlas";
}

// A text no atlas could hold keeps a texture of its own, and empties nothing.
TEST_P(Texts, ATextLargerThanTheAtlasLeavesItAsItIs) {
    window::TextCache texts(window::default_font_file());
    // Copied out as numbers, so the comparison after end_frame does not depend on the pointer get
    // returned.
    const Place small = texels_of(*texts.get("GO", 40, 200, 60));
    const window::TextTexture* huge = texts.get("WWWWWWWWWWWW", 400, 6000, 600);
    ASSERT_NE(huge, nullptr);
    EXPECT_GT(huge->width, window::TextCache::kAtlasWidth);
    EXPECT_NE(huge->texture, texts.white().texture);
    texts.end_frame();
    EXPECT_EQ(texels_of(*texts.get("GO", 40, 200, 60)).low, small.low) << "still where it was";
    EXPECT_EQ(texts.get("WWWWWWWWWWWW", 400, 6000, 600)->texture, huge->texture) << "kept, not made again";
}

const auto kFlavourName = [](const testing::TestParamInfo<window::GlFlavour>& info) {
    return std::string(info.param == window::GlFlavour::Core ? "Core" : "Es");
};
// Runs every test above once per flavour, with Core or Es at the end of its name.
INSTANTIATE_TEST_SUITE_P(Gl, Texts, testing::Values(window::GlFlavour::Core, window::GlFlavour::Es), kFlavourName);

}  // namespace
}  // namespace window_test
