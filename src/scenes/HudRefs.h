#pragma once
// The UI objects of the board scene that components elsewhere attach to or point at. The HUD builder
// makes them (layout, art, names); the board builder and the scene wiring read them.
#include <array>
#include <vector>

namespace engine {
class GameObject;
}

namespace scenes {

struct HudRefs {
    using Obj = engine::GameObject*;

    Obj canvas = nullptr;     // the main UI canvas
    Obj canvasText = nullptr; // "CanvasText": where floating texts are placed

    // Top HUD texts (each object carries an engine::Text)
    Obj goldDisplayer = nullptr, goldPerSecDisplayer = nullptr, Sp_goldPerSecDisplayer = nullptr,
        TreeCountDisplayer = nullptr, FeverTimerText = nullptr, DiaDisplayer = nullptr,
        HighTreeText = nullptr, SpecialTreeCountText = nullptr;
    Obj TicketDisplayer = nullptr;

    // Generator: button, its count text, the blue refill button, the refill timer with its ring
    Obj TreeCoolMake = nullptr, coolTreeCountText = nullptr, ItemTreeMax = nullptr, DownCooltimer = nullptr;

    // Auto merge: button, duration bar (its fill image is on AutoCoolTimerFill), duration text
    Obj AutoItemOn = nullptr, AutoCoolTimer = nullptr, AutoCoolTimerFill = nullptr, AutoTimerText = nullptr;

    Obj ClickButton = nullptr;

    // Warning bar: children Warning_0 .. Warning_8, each with a Text; popup points Point_0, Point_1
    Obj Warningbar = nullptr, warningPopupPoint = nullptr;

    // Fever gauge with its texts and banner
    Obj RedCooltimer = nullptr, timerText = nullptr, feverbar = nullptr, RadialBG = nullptr;
    Obj AdMobVideoPlay_A = nullptr; // the fever's video button

    // Building list: Root_A has 20 bars of 3 rows; rows[level-1] is "ItemButton_<level>"
    Obj Root_A = nullptr;
    std::vector<Obj> itemRows;
    // Special list: "SpecialButton_<k>", k = 0..9
    std::vector<Obj> specialRows;
    Obj ExitSpecialSlider = nullptr;
    Obj Root_B = nullptr; // the upgrade rows "UpgradeButton_<n>"

    Obj lowerPanel = nullptr; // the panel that holds the lists
    // The lists' parent (the tabs' parentRoot) and the building list's view
    Obj ListRoot = nullptr, ListView = nullptr;
    // The four list views scrollview_A .. scrollview_D, in tab order
    std::vector<Obj> listViews;
};

} // namespace scenes
