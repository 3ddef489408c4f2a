#pragma once
// The garage scene's front end: the main menu and its panels, the outside
// links, the cash and unlock-all labels, the menu music and the main menu's
// first-run seeding.
#include "platform/engine/audio.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/list.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/ui.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class UiManager : public engine::Component {
public:
    static void describe(engine::TypeBuilder<UiManager>& type);
    static engine::Slot<UiManager> instance;

    void on_create() override;
    void on_enable() override;
    void on_start() override;

    void OpenGarage();
    void GaragetoMain();
    void Exitpanel();
    void exityes();
    void exitno();
    void MoreGames();
    void moregamesyes();
    void moregamesno();
    void PrivacyPolicy();
    void privacyyes();
    void privacyno();
    void RateUs();
    void rateyes();
    void Rateusno();
    void settingpanelOn();
    void Settingoff();
    void modeselectionoff();
    void Controlspanellloff();
    void UnlockAllCars();
    void CarsUnlock();
    // The customisation and paint panels of the vehicle on show in the garage.
    void CompleteCustomization();
    void OpenColorPanelComplete();
    void ColortoGarage();
    void completecustooff();

    // Refreshes the cash label a moment after a rewarded request.
    engine::Routine showcurrentScore();

    engine::Ref<engine::GameObject> carselectioncanvas;
    engine::Ref<engine::GameObject> MainMenupanel;
    engine::List<engine::Ref<engine::GameObject>> CompleteCustomizationpanel;
    engine::List<engine::Ref<engine::GameObject>> OpenColorsPanel;
    engine::List<engine::Ref<engine::GameObject>> Colorspaneloff;
    engine::Ref<engine::Text> totalCash;
    engine::Ref<engine::GameObject> exitpanel;
    engine::Ref<engine::GameObject> privacy;
    engine::Ref<engine::GameObject> rateus;
    engine::Ref<engine::GameObject> moregames;
    engine::Ref<engine::Text> unlockAllCars;
    engine::Ref<engine::GameObject> lockimage;
    engine::Ref<engine::GameObject> buybutton;
    engine::Ref<engine::GameObject> selectbutton;
    engine::Ref<engine::GameObject> customization;
    engine::Ref<engine::GameObject> Unlockallcarsbuttons;
    engine::Ref<engine::GameObject> settingspanel;
    engine::Ref<engine::AudioSource> musicbtn;
    engine::Ref<engine::AudioSource> musicoff;
    engine::Ref<engine::GameObject> modeselctionofff;
    engine::Ref<engine::GameObject> controlspanel;

    // The menu's click sound, which the garage's buttons play too.
    void click();
    // Shows the saved balance on the cash label; every purchase calls it after paying.
    void show_cash();

private:
    void show_interstitial();
};
