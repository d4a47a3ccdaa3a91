#include "scenes/OptionsBuilder.h"

#include "board/LevelBadges.h"
#include "engine/Activity.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/HudRefs.h"
#include "scenes/UiKit.h"
#include "shell/PlayerOptions.h"

#include <functional>
#include <string>

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;

// A button with a word on it, bound to one option operation.
GameObject& Key(Scene& s, std::string name, GameObject* parent, float x, float y, float w, const char* label,
                Color face, Color lip, std::function<void()> onClick) {
    return TextButton(s, std::move(name), parent, x, y, w, 56, face, lip, label, 28, std::move(onClick));
}

// Where the host offers it (a web page), the save as a file: an export to download and an import, on
// either side of the close key.
void BuildSaveFiles(Scene& s, GameObject& panel, bool korean) {
    if (!engine::Activity::OffersSaveFiles()) return;
    const struct {
        const char* name;
        float x;
        const char* korean;
        const char* english;
        void (*action)();
    } buttons[] = {
        {"SaveExportBtn", -215, "저장 내보내기", "Export save", engine::Activity::ExportSave},
        {"SaveImportBtn", 215, "저장 가져오기", "Import save", engine::Activity::ImportSave},
    };
    for (const auto& b : buttons) {
        GameObject& button =
            FaceButton(s, b.name, &panel, b.x, -260, 180, 64, Color::Rgb(0x3e8ed0), Color::Rgb(0x275f8f));
        Caption(s, std::string(b.name) + "Label", &button, 0, 2, 172, 52, korean ? b.korean : b.english, 24)
            ->raycastTarget = false;
        Press(button, b.action);
    }
}

} // namespace

void BuildOptions(Scene& s, HudRefs& refs) {
    if (!refs.canvas) return;
    const bool ko = engine::Device::systemLanguage() == engine::SystemLanguage::Korean;

    // Badges first under the canvas, so every panel draws over them.
    GameObject& badges = Node(s, "LevelBadges", refs.canvas, 0, 0, 0, 0);
    badges.SetParent(refs.canvas, 0);
    badges.AddComponent<LevelBadges>();

    GameObject& holder = Node(s, "PlayerOptions", refs.canvas, 0, 0, 0, 0);
    auto* options = holder.AddComponent<PlayerOptions>();

    // The game manager's option window leads to these options: a button in its top corner opens them
    // over it (within its dim backdrop, so they close back to it). Without that window they open from
    // the canvas.
    GameObject* optionWindow = s.FindAny("OptionPanelWindow");
    GameObject* host = optionWindow && optionWindow->parent() ? optionWindow->parent() : refs.canvas;
    if (optionWindow)
        Key(s, "OptionPanel_Open", optionWindow, -190, 286, 140, ko ? "더보기" : "More", engine::kit::kGrey,
            engine::kit::kGreyLip, [options] { options->OptionPanel_Open(); });
    else
        Key(s, "OptionPanel_Open", refs.canvas, -160, 420, 116, ko ? "설정" : "Options", engine::kit::kGrey,
            engine::kit::kGreyLip, [options] { options->OptionPanel_Open(); });

    GameObject& panel = Window(s, "LookOptionPanel", host, 40, 640, 640);
    options->OptionPanel = &panel;
    Lettering(Node(s, "Title", &panel, 0, 262, 560, 56), ko ? "설정" : "Options", 40, kInk);

    struct Row {
        const char* name;
        const char* en;
        const char* kr;
        engine::Text** value;
        std::function<void()> down, up; // a switch has only `up`
    };
    PlayerOptions* o = options;
    const Row rows[] = {
        {"MusicVolume", "Music", "배경음", &o->MusicVolumeText, [o] { o->MusicVolumeDown(); },
         [o] { o->MusicVolumeUp(); }},
        {"EffectVolume", "Effects", "효과음", &o->EffectVolumeText, [o] { o->EffectVolumeDown(); },
         [o] { o->EffectVolumeUp(); }},
        {"ReducedMotion",
         "Reduce motion",
         "움직임 줄이기",
         &o->ReducedMotionText,
         {},
         [o] { o->ReducedMotion_OnOff(); }},
        {"LevelBadge", "Level badges", "레벨 표시", &o->LevelBadgeText, {}, [o] { o->LevelBadge_OnOff(); }},
        {"FrameRate", "Frame rate", "프레임 제한", &o->FrameRateText, {}, [o] { o->FrameRate_Toggle(); }},
    };
    float y = 180;
    for (const Row& r : rows) {
        GameObject& row = Node(s, std::string(r.name) + "Row", &panel, 0, y, 580, 72);
        Lettering(Node(s, "Name", &row, -150, 0, 270, 56), ko ? r.kr : r.en, 30, kInk, Align::Left);
        GameObject& value = Node(s, std::string(r.name) + "Text", &row, 150, 0, 130, 56);
        *r.value = Lettering(value, "", 30, kInk);
        if (r.down) {
            Key(s, std::string(r.name) + "Down", &row, 50, 0, 64, "-", kBlue, kBlueLip, r.down);
            Key(s, std::string(r.name) + "Up", &row, 250, 0, 64, "+", kBlue, kBlueLip, r.up);
        } else {
            Key(s, std::string(r.name) + "Toggle", &row, 250, 0, 64, ">", kGreen, kGreenLip, r.up);
        }
        y -= 84;
    }
    Key(s, "OptionPanel_Close", &panel, 0, -260, 220, ko ? "닫기" : "Close", kBlue, kBlueLip,
        [options] { options->OptionPanel_Close(); });
    BuildSaveFiles(s, panel, ko);
    panel.SetActive(false);
}

} // namespace scenes
