#pragma once
// The board scene's interface kit: palette and the small builders of UI objects (named nodes,
// pictures, texts, buttons, animators) shared by the scene's builders.
#include "engine/Animator.h"
#include "engine/Math.h"
#include "engine/ui/Text.h"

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

using Align = engine::Text::Align;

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
// "#rrggbb" texts of the scene values, or the fallback.
engine::Color HexColor(const std::string& s, engine::Color fallback);
// UI picture of a building, sized by its size class at a common height.
engine::Vec2 BuildingPictureSize(int treeNum, float height);

} // namespace scenes
