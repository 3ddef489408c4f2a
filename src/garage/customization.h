#pragma once
// The paint of one vehicle body: kept in the store as "<CarId> <code>" under
// the vehicle's own key, put back on the body each time the body is shown.
#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/list.h"
#include "platform/engine/material.h"
#include "platform/engine/ref.h"
#include "platform/engine/render.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class Customization : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Customization>& type);
    // The body enabled last: in the garage, the vehicle on show.
    static engine::Slot<Customization> instance;

    void on_enable() override;

    void Bluecolor();
    void RedColor();
    void YellowColor();
    void GreenColor();
    void WhiteColor();
    void BlackColor();

    std::int32_t CarId = 0;
    std::string MyCarColor;
    engine::List<engine::Ref<engine::Material>> material;  // by material slot
    engine::Ref<engine::Renderer> rend;

private:
    void paint(std::int32_t code);
};
