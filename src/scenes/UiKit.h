#pragma once
// The board scene's interface kit: palette and the small builders of UI objects (named nodes,
// pictures, texts, buttons, animators) shared by the scene's builders, and the panels: a dim that owns
// the screen (drawn above the HUD and the board, taking every press, one at a time through the scene's
// queue), a cream window with its pop, a close button, texts in both languages.
#include "engine/Animator.h"
#include "engine/Math.h"
#include "engine/ui/Text.h"
#include "shell/ModalPanel.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
} // namespace engine

namespace scenes {

// --- palette ---
inline const engine::Color kInk = engine::Color::Rgb(0x4a2f1b);       // text on the cream panels
inline const engine::Color kIncomeInk = engine::Color::Rgb(0x8a5a00); // incomes on the cream panels
inline const engine::Color kGoldText = engine::Color::Rgb(0xffe45a);
inline const engine::Color kDiaText = engine::Color::Rgb(0xa8f2ff);
inline const engine::Color kWhite = engine::Color::Rgb(0xffffff);
inline const engine::Color kHudShade = engine::Color::Rgb(0x1e1520, 0.55f);
inline const engine::Color kPill = engine::Color::Rgb(0x1e1520, 0.6f);
inline const engine::Color kCover = engine::Color::Rgb(0x3a2c3e); // opaque: a locked level stays hidden
inline const engine::Color kDim =
    engine::Color::Rgb(0x140c16, 0.62f); // behind a panel: the board stays visible
inline const engine::Color kBlue = engine::Color::Rgb(0x2f8ae0);
inline const engine::Color kBlueLip = engine::Color::Rgb(0x1f5fa8);
inline const engine::Color kGreen = engine::Color::Rgb(0x4fb032);
inline const engine::Color kGreenLip = engine::Color::Rgb(0x2f7a1e);
inline const engine::Color kRed = engine::Color::Rgb(0xe8503a);
inline const engine::Color kRedLip = engine::Color::Rgb(0xa02a1a);

using Align = engine::Text::Align;
inline constexpr float kW = 720, kH = 1280; // the reference canvas

// The language the scene is built in is Korean.
bool Korean();
// Every button under `root` clicks through the one sound source (once, however often it is asked).
void Clicks(engine::GameObject& root, const std::string& clip);

engine::GameObject& Node(engine::Scene& s, std::string name, engine::GameObject* parent, float x, float y,
                         float w, float h);
engine::Image* Picture(engine::GameObject& o, std::string sprite, engine::Color c = {});
engine::Image* Sliced(engine::GameObject& o, std::string sprite, engine::Color c = {}, float border = 24);
engine::Image* Box(engine::GameObject& o, engine::Color c, float radius);
engine::Image* Ring(engine::GameObject& o, engine::Color c);
engine::Text* Label(engine::GameObject& o, std::string text, float size, Align align, engine::Color c,
                    bool bold, bool outline);
engine::Text* Caption(engine::Scene& s, std::string name, engine::GameObject* parent, float x, float y,
                      float w, float h, std::string text, float size, Align align = Align::Center,
                      engine::Color c = kWhite, bool bold = true, bool outline = true);
// A raised, rounded button in any colour: a darker lip under the face, a soft shine on its top half.
// The face is the button object itself, so a press flash tints the face.
engine::GameObject& FaceButton(engine::Scene& s, std::string name, engine::GameObject* parent, float x,
                               float y, float w, float h, engine::Color face, engine::Color lip);
engine::Button* Press(engine::GameObject& o, std::function<void()> onClick);
engine::Animator* Anim(engine::GameObject& o, std::string clip, float length, engine::Animator::Motion motion,
                       bool loop);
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
// A cream window that pops open.
engine::GameObject& Window(engine::Scene& s, std::string name, engine::GameObject* parent, float y, float w,
                           float h);
// A dim with its window `name` + `bodySuffix` in `body`, hidden until opened.
engine::GameObject& DimmedWindow(engine::Scene& s, const std::string& name, const std::string& bodySuffix,
                                 engine::GameObject& parent, float y, float w, float h,
                                 engine::GameObject*& body);
// The red close button with its cross: the face is the button.
engine::GameObject& CloseButton(engine::Scene& s, std::string name, engine::GameObject* parent, float x,
                                float y, float size = 64);
// A bold caption written in the language shown, rewritten when it changes.
engine::Text* Local(engine::Scene& s, std::string name, engine::GameObject* parent, float x, float y, float w,
                    float h, const char* korean, const char* english, float size, Align align = Align::Center,
                    engine::Color c = kWhite, bool outline = true);

// "#rrggbb" texts of the scene values, or the fallback.
engine::Color HexColor(const std::string& s, engine::Color fallback);
// UI picture of a building, sized by its size class at a common height.
engine::Vec2 BuildingPictureSize(int treeNum, float height);

} // namespace scenes
