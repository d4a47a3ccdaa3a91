#pragma once
// The panel kit: the small builders every panel is made of, knowing no game — named nodes, pictures,
// rounded faces, texts, raised buttons with their labels and a row of them, a dim that takes every
// press (on its own canvas above everything, or inside one), a cream window that pops open and the red
// close button. The scene builders add the game's own parts on top (scenes/UiKit.h); the desktop's
// stand-in dialogs use it as it is.
#include "engine/Animator.h"
#include "engine/Math.h"
#include "engine/ui/Text.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
} // namespace engine

namespace engine::kit {

// --- colours of the panels ---
inline const Color kInk = Color::Rgb(0x4a2f1b); // text on the cream panels
inline const Color kWhite = Color::Rgb(0xffffff);
inline const Color kDim = Color::Rgb(0x140c16, 0.62f); // behind a panel: what is under it stays visible
inline const Color kBlue = Color::Rgb(0x2f8ae0);
inline const Color kBlueLip = Color::Rgb(0x1f5fa8);
inline const Color kGreen = Color::Rgb(0x4fb032);
inline const Color kGreenLip = Color::Rgb(0x2f7a1e);
inline const Color kRed = Color::Rgb(0xe8503a);
inline const Color kRedLip = Color::Rgb(0xa02a1a);
inline const Color kOrange = Color::Rgb(0xff9a2a);
inline const Color kOrangeLip = Color::Rgb(0xb8620c);
inline const Color kGrey = Color::Rgb(0x9a8a7a);
inline const Color kGreyLip = Color::Rgb(0x6a5c50);

using Align = Text::Align;

GameObject& Node(Scene& s, std::string name, GameObject* parent, float x, float y, float w, float h);
Image* Picture(GameObject& o, std::string sprite, Color c = {});
Image* Sliced(GameObject& o, std::string sprite, Color c = {}, float border = 24);
Image* Box(GameObject& o, Color c, float radius);
Text* Label(GameObject& o, std::string text, float size, Align align, Color c, bool bold, bool outline);
Text* Caption(Scene& s, std::string name, GameObject* parent, float x, float y, float w, float h,
              std::string text, float size, Align align = Align::Center, Color c = kWhite, bool bold = true,
              bool outline = true);
// A bold text that is only shown (presses go through it): white ones are outlined, dark ones are not.
Text* Lettering(GameObject& o, std::string text, float size, Color c = kWhite, Align align = Align::Center);
Button* Press(GameObject& o, std::function<void()> onClick);
Animator* Anim(GameObject& o, std::string clip, float length, Animator::Motion motion, bool loop);

// A raised, rounded button in any colour: a darker lip under the face, a soft shine on its top half.
// The face is the button object itself, so a press flash tints the face; the lip is its sibling.
GameObject& FaceButton(Scene& s, std::string name, GameObject* parent, float x, float y, float w, float h,
                       Color face, Color lip);
// A raised button that shows and hides as one object: its face (a FaceButton named "Face") and lip
// hang below it, so hiding the button hides them all and its pressed and switched-off looks cover the
// whole of it. Presses go to the object (`Press` it).
GameObject& HeldButton(Scene& s, std::string name, GameObject* parent, float x, float y, float w, float h,
                       Color face, Color lip);
// A held button with a white label ("Label") on it, pressed to `onClick` when one is given.
GameObject& TextButton(Scene& s, std::string name, GameObject* parent, float x, float y, float w, float h,
                       Color face, Color lip, std::string label, float textSize = 30,
                       std::function<void()> onClick = {});
struct RowButton {
    std::string name, label;
    Color face, lip;
    std::function<void()> onClick;
};
// Text buttons side by side, centred on x = 0 at `y`, each `w` wide with `gap` between them.
std::vector<GameObject*> ButtonRow(Scene& s, GameObject& parent, float y, float w, float h, float gap,
                                   std::initializer_list<RowButton> buttons);

// --- panels ---
// A dim over the whole canvas on `parent`; it takes every press.
GameObject& Dim(Scene& s, std::string name, GameObject& parent, Color c = kDim);
// A dim on a canvas of its own, drawn above every canvas with a lower `sortingOrder`.
GameObject& Overlay(Scene& s, std::string name, int sortingOrder, Color c = kDim);
// A cream window that pops open.
GameObject& Window(Scene& s, std::string name, GameObject* parent, float y, float w, float h);
// The red close button with its cross, a held button.
GameObject& CloseButton(Scene& s, std::string name, GameObject* parent, float x, float y, float size = 64);

} // namespace engine::kit
