#pragma once
// The road from a chosen vehicle to the drive: the driver carousel (bought with
// cash or a rewarded advert), the game mode, the steering method and the load
// of the gameplay scene.
#include <cstdint>
#include <string>

#include "frontend/loading_screen.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/list.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui.h"
#include "platform/vehiclekit/vehicle_kit.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class CharacterSelection : public engine::Component {
public:
    static void describe(engine::TypeBuilder<CharacterSelection>& type);

    void on_create() override;

    // The carousel.
    void NextCharacter();
    void PreviousCharacter();
    void CheckPlayerAvalibility();

    // Buying the shown character.
    void buycharac();
    void YesBuyCHaracter();
    void NoNuyChara();
    void unlockCharOnRwd();
    void showAds();

    // Character -> mode -> steering -> drive.
    void cHARACTERNEXT();
    void OffLoading();
    void ModeOne();
    void Modetwo();
    void touchcontrols();
    void GyroControls();

    // Loads the gameplay scene; the caller has shown loadingtwo.
    engine::Routine Loadingtwo(std::string levelName);

    engine::List<engine::Ref<engine::GameObject>> characters;
    std::int32_t selectedCharacter = 0;
    engine::Ref<engine::GameObject> lockimage;
    engine::Ref<engine::GameObject> buybutton;
    engine::Ref<engine::GameObject> selectbutton;
    engine::List<std::int32_t> prices;
    engine::Ref<engine::GameObject> Characterpanel;
    engine::Ref<engine::GameObject> lOADINGaCTIVE;
    engine::Ref<engine::Slider> SLIDER;
    engine::Ref<engine::GameObject> PaelMode;
    engine::Ref<engine::GameObject> controlspanel;
    engine::Ref<engine::GameObject> priceone;
    engine::Ref<engine::GameObject> pricetwo;
    engine::Ref<engine::GameObject> loadingtwo;
    engine::Ref<engine::Slider> slidertwo;

private:
    enum class Direction { Forward, Back };
    enum class Traffic { On, Off };

    void browse(Direction direction);
    void choose_mode(Traffic traffic);
    void drive_with(vehiclekit::MobileController steering);
};
