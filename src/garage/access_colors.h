#pragma once
// What the garage's paint buttons call: each runs one paint operation on the
// body on show. Two of the names cross over (see the .cpp); the scene binds
// the buttons by what they run, not by what they are called.
#include "platform/engine/component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class AccessColors : public engine::Component {
public:
    static void describe(engine::TypeBuilder<AccessColors>& type);

    void ChangeColorredRed();
    void ChangedColorBlue();
    void ChangedYelllowColor();
    void ChangedGreenColor();
    void ChangedWhiteColor();
    void ChangedBlackColor();
};
