/*
 * Passes each registered paint operation on to one method of Customization::instance and keeps no
 * state of its own, so that slot must be filled before a button is pressed.
 */
#include "garage/access_colors.h"

#include "garage/customization.h"
#include "platform/engine/type_builder.h"

void AccessColors::describe(engine::TypeBuilder<AccessColors>& type) {
    type.operation("ChangeColorredRed", &AccessColors::ChangeColorredRed)
        .operation("ChangedColorBlue", &AccessColors::ChangedColorBlue)
        .operation("ChangedYelllowColor", &AccessColors::ChangedYelllowColor)
        .operation("ChangedGreenColor", &AccessColors::ChangedGreenColor)
        .operation("ChangedWhiteColor", &AccessColors::ChangedWhiteColor)
        .operation("ChangedBlackColor", &AccessColors::ChangedBlackColor);
}

// Red and blue cross over: the garage binds each button to the operation that runs its colour.
void AccessColors::ChangeColorredRed() { Customization::instance->Bluecolor(); }
// The other half of the crossing: changing just one of the pair would leave both operations
// running the same colour, and changing both would swap the colours of buttons already bound.
void AccessColors::ChangedColorBlue() { Customization::instance->RedColor(); }
void AccessColors::ChangedYelllowColor() { Customization::instance->YellowColor(); }
void AccessColors::ChangedGreenColor() { Customization::instance->GreenColor(); }
void AccessColors::ChangedWhiteColor() { Customization::instance->WhiteColor(); }
void AccessColors::ChangedBlackColor() { Customization::instance->BlackColor(); }
