#pragma once
// The garage's vehicle carousel and its purchases of vehicles and paint.
#include <cstdint>
#include <string>

#include "frontend/loading_screen.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/list.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui.h"
#include "platform/vehiclekit/kit_camera.h"
#include "platform/vehiclekit/vehicle_controller.h"

namespace engine {
template <class T>
class TypeBuilder;
}
namespace garage {
struct PaintGoods;
}

class CarSelectionExample : public engine::Component {
public:
    static void describe(engine::TypeBuilder<CarSelectionExample>& type);
    static engine::Slot<CarSelectionExample> instance;

    void on_create() override;
    void on_start() override;

    // The carousel.
    void CreateVehicles();
    void SpawnVehicle();
    void NextVehicle();
    void PreviousVehicle();
    void CheckCarAvailability();
    void SelectVehicle();
    void DeSelectVehicle();
    void BacktoGarage();
    void OpenScene();

    // Vehicle purchases.
    void BuyCar();
    void YesBuyCar();
    void NoBuyCar();
    void OkPanel();
    void unlockRwdCar();

    // Paint purchases: each colour opens, confirms and closes its own panel.
    void RedColor();
    void RedYes();
    void RedNo();
    void GreenColor();
    void GreenYes();
    void GreenNo();
    void BlueColor();
    void BlueYes();
    void BlueNo();
    void YellowColor();
    void YellowYes();
    void YellowNo();
    void BlackColor();
    void BlackYes();
    void BlackNo();
    void CheckUnlockedColors();

    void Buttoncharacter();
    // Loads the gameplay scene; the caller has shown Loadingscreenn.
    engine::Routine Loading(std::string levelName);

    // The vehicles made at first activation, in catalogue order; they belong to the scene.
    engine::List<engine::Ref<vehiclekit::VehicleController>> _spawnedVehicles;
    engine::Ref<engine::GameObject> spawnPosition;  // where every vehicle stands
    std::int32_t selectedIndex = 0;
    engine::Ref<vehiclekit::KitCamera> vehicleCamera;  // searched for at first activation when not set
    std::string nextScene;
    engine::Ref<engine::GameObject> CarsLockPanel;
    engine::Ref<engine::GameObject> Selectbuttonoff;

    engine::List<std::int32_t> prices;  // by vehicle index
    engine::Ref<engine::GameObject> buypanel;
    engine::Ref<engine::GameObject> notenoughcash;
    // Paint buttons and their locks, one per vehicle, vehicle 0 in the last slot.
    engine::List<engine::Ref<engine::Button>> RedoneImage;
    engine::List<engine::Ref<engine::GameObject>> RedLockImage;
    engine::List<engine::Ref<engine::Button>> GreenoneImage;
    engine::List<engine::Ref<engine::GameObject>> GreenLockImage;
    engine::List<engine::Ref<engine::Button>> BlueoneImage;
    engine::List<engine::Ref<engine::GameObject>> BlueLockImage;
    engine::List<engine::Ref<engine::Button>> YellowonwImage;
    engine::List<engine::Ref<engine::GameObject>> YellowLockImage;
    engine::Ref<engine::Button> Blackoneimage;  // one black button for every vehicle
    engine::Ref<engine::GameObject> BlckLocKImage;

    // Paint purchase flags, copied from the paint keys at each first activation.
    static std::int32_t red1, red2, red3, red4, red5;
    static std::int32_t green1, green2, green3, green4, green5;
    static std::int32_t blue1, blue2, blue3, blue4, blue5;
    static std::int32_t yellow1, yellow2, yellow3, yellow4, yellow5;
    static std::int32_t black1;

    engine::Ref<engine::GameObject> RedBuyPanel;
    engine::Ref<engine::GameObject> GreenBuyPanel;
    engine::Ref<engine::GameObject> BlueBuyPanel;
    engine::Ref<engine::GameObject> YellowBuyPanel;
    engine::Ref<engine::GameObject> BlackBuyPanel;

    engine::Ref<engine::Slider> sliderloading;
    engine::Ref<engine::GameObject> Loadingscreenn;
    // The character area that Select opens and Back closes, and the carousel's own controls.
    engine::Ref<engine::GameObject> characterparenton;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> objects;
    engine::Ref<engine::GameObject> selectionon;
    // Price labels of vehicles 1 to 4.
    engine::Ref<engine::GameObject> priceone;
    engine::Ref<engine::GameObject> pricetwo;
    engine::Ref<engine::GameObject> pricethree;
    engine::Ref<engine::GameObject> pricefour;

private:
    void confirm_paint(const garage::PaintGoods& goods);
    void take_paint_flags();
    vehiclekit::VehicleController& shown_vehicle();
    enum class Circling { Off, On };
    void set_car_selection_camera(Circling circling);
};
