#pragma once
// The board scene's interface kit: the panel kit of the engine (engine/ui/PanelKit.h: named nodes,
// pictures, texts, raised buttons, the cream window, the close button) brought into the scenes' names,
// with the game's own parts on top: its palette, a dim that owns the screen (drawn above the HUD and
// the board, taking every press, one at a time through the scene's queue), texts in both languages.
#include "engine/ui/PanelKit.h" // its header declares the engine's classes named here
#include "shell/ModalPanel.h"

#include <functional>
#include <string>

namespace scenes {

// --- palette ---
using engine::kit::kBlue;
using engine::kit::kBlueLip;
using engine::kit::kDim;
using engine::kit::kGreen;
using engine::kit::kGreenLip;
using engine::kit::kInk;
using engine::kit::kRed;
using engine::kit::kRedLip;
using engine::kit::kWhite;
inline const engine::Color kIncomeInk = engine::Color::Rgb(0x8a5a00); // incomes on the cream panels
inline const engine::Color kGoldText = engine::Color::Rgb(0xffe45a);
inline const engine::Color kDiaText = engine::Color::Rgb(0xa8f2ff);
inline const engine::Color kHudShade = engine::Color::Rgb(0x1e1520, 0.55f);
inline const engine::Color kPill = engine::Color::Rgb(0x1e1520, 0.6f);
inline const engine::Color kCover = engine::Color::Rgb(0x3a2c3e); // opaque: a locked level stays hidden

using Align = engine::Text::Align;
inline constexpr float kW = 720, kH = 1280; // the reference canvas

// The language the scene is built in is Korean.
bool Korean();
// Every button under `root` clicks through the one sound source (once, however often it is asked).
void Clicks(engine::GameObject& root, const std::string& clip);

using engine::kit::Anim;
using engine::kit::Box;
using engine::kit::ButtonRow;
using engine::kit::Caption;
using engine::kit::FaceButton;
using engine::kit::HeldButton;
using engine::kit::Label;
using engine::kit::Lettering;
using engine::kit::Node;
using engine::kit::Picture;
using engine::kit::Press;
using engine::kit::RowButton;
using engine::kit::Sliced;
using engine::kit::TextButton;
engine::Image* Ring(engine::GameObject& o, engine::Color c);
// --- panels ---
// The canvas the panels show on, above the HUD and the board, holding the scene's one panel queue.
engine::GameObject& PopupLayer(engine::Scene& s);
// Makes `root` a panel that owns the screen while it shows (it must cover the screen and take presses).
// `onBack` is what the back key does while it is on top and the game manager holds nothing for it.
ModalPanel& OwnScreen(engine::GameObject& root, int urgency = ModalPanel::Window,
                      std::function<void()> onBack = {});
// A full-screen dim that owns the screen, on `parent`.
engine::GameObject& Modal(engine::Scene& s, std::string name, engine::GameObject& parent,
                          int urgency = ModalPanel::Window);
using engine::kit::Window;
// A dim with its window `name` + `bodySuffix` in `body`, hidden until opened.
engine::GameObject& DimmedWindow(engine::Scene& s, const std::string& name, const std::string& bodySuffix,
                                 engine::GameObject& parent, float y, float w, float h,
                                 engine::GameObject*& body);
using engine::kit::CloseButton;
// A bold caption written in the language shown, rewritten when it changes.
engine::Text* Local(engine::Scene& s, std::string name, engine::GameObject* parent, float x, float y, float w,
                    float h, const char* korean, const char* english, float size, Align align = Align::Center,
                    engine::Color c = kWhite, bool outline = true);

// "#rrggbb" texts of the scene values, or the fallback.
engine::Color HexColor(const std::string& s, engine::Color fallback);
// UI picture of a building, sized by its size class at a common height.
engine::Vec2 BuildingPictureSize(int treeNum, float height);

} // namespace scenes
