#pragma once
// UI widgets on a 1280x720 reference canvas. Panels are objects switched on
// and off; these components carry what a player reads and presses.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/value.h"

namespace engine {

inline constexpr float kCanvasWidth = 1280.0f;
inline constexpr float kCanvasHeight = 720.0f;

// Marks the root of a UI tree.
class Canvas : public Component {
public:
    static void describe(TypeBuilder<Canvas>& type);
};

// A widget's rectangle in canvas pixels, from its parent rectangle's top-left corner.
class UiRect : public Component {
public:
    static void describe(TypeBuilder<UiRect>& type);

    float x = 0.0f, y = 0.0f, width = 100.0f, height = 40.0f;
};

class Text : public Component {
public:
    static void describe(TypeBuilder<Text>& type);

    std::string text;
    std::int32_t fontSize = 28;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

class Image : public Component {
public:
    static void describe(TypeBuilder<Image>& type);

    float fill_amount() const { return fill_amount_; }
    void set_fill_amount(float amount);
    Color color{1.0f, 1.0f, 1.0f, 1.0f};

private:
    float fill_amount_ = 1.0f;
};

class Button : public Component {
public:
    static void describe(TypeBuilder<Button>& type);

    // Runs every click binding, each inside the failure boundary. A button
    // that is not interactable ignores the press.
    bool press();

    bool interactable = true;
    BindingList<ArgKind::None> onClick;
};

class Slider : public Component {
public:
    static void describe(TypeBuilder<Slider>& type);

    float value() const { return value_; }
    // Clamps to 0..1; the value-changed bindings run when the value changes.
    void set_value(float value);
    void set_value_without_notify(float value);

    BindingList<ArgKind::Float> onValueChanged;

private:
    float value_ = 0.0f;
};

// Points the way: an arrow drawn in its rectangle, turned `angle` degrees clockwise
// from straight up.
class Arrow : public Component {
public:
    static void describe(TypeBuilder<Arrow>& type);

    float angle = 0.0f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

// Shows that the game is busy (a scene loading behind a panel): dots that turn round
// the middle of its rectangle as real time passes, whatever else stands still.
class Spinner : public Component {
public:
    static void describe(TypeBuilder<Spinner>& type);

    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
