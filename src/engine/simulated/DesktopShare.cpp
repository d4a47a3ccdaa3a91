#include "engine/simulated/DesktopShare.h"

#include "engine/Component.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SystemServices.h"
#include "engine/Time.h"
#include "engine/simulated/Language.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

namespace {

using simulated::Korean;

// The notice near the bottom of the window; it fades out and hides itself. It takes no press.
class ShareNotice final : public Component {
public:
    float left = 0;
    Image* face = nullptr;
    Text* words = nullptr;

protected:
    void Update() override {
        left -= Time::deltaTime();
        const float alpha = std::clamp(left / 0.5f, 0.0f, 1.0f); // the last half second fades
        if (face) face->color.a = 0.82f * alpha;
        if (words) words->color.a = alpha;
        if (left <= 0) gameObject().SetActive(false);
    }
};

} // namespace

void DesktopShare::Share(const std::string& subject, const std::string& text,
                         const std::string& chooserTitle) {
    ++shares_;
    subject_ = subject;
    text_ = text;
    title_ = chooserTitle;
    SystemServices::Current().SetClipboardText(text);
    log::Info("{}: the text was copied to the clipboard", chooserTitle);

    Scene& s = SceneManager::persistent();
    GameObject* root = s.FindAny("ShareNotice");
    if (!root) {
        root = &s.CreateObject("ShareNotice");
        root->transform().localPosition = {0, -430, 0};
        root->transform().size = {600, 120};
        root->AddComponent<Canvas>()->sortingOrder = 950;
        auto* notice = root->AddComponent<ShareNotice>();
        notice->face = root->AddComponent<Image>();
        notice->face->cornerRadius = 36;
        notice->face->raycastTarget = false;
        GameObject& line = s.CreateObject("ShareNoticeText", root);
        line.transform().size = {570, 100};
        notice->words = line.AddComponent<Text>();
        notice->words->fontSize = 28;
        notice->words->bold = true;
        notice->words->outline = false;
        notice->words->richText = false;
    }
    auto* notice = root->GetComponent<ShareNotice>();
    notice->left = kNoticeSeconds;
    notice->face->color = Color::Rgb(0x1e1520, 0.82f);
    notice->words->color = Color::Rgb(0xffffff);
    notice->words->text = Korean() ? "링크를 클립보드에 복사했습니다.\n친구에게 붙여 넣어 공유하세요."
                                   : "Link copied to the clipboard.\nPaste it to share with a friend.";
    root->SetActive(true);
}

std::string DesktopShare::StateJson() const {
    JsonObject j;
    j.Int("shares", shares_);
    if (shares_ > 0) j.Str("title", title_).Str("subject", subject_).Str("text", text_);
    j.Str("clipboard", SystemServices::Current().ClipboardText());
    auto* notice =
        SceneManager::persistentIfMade() ? SceneManager::persistentIfMade()->FindAny("ShareNotice") : nullptr;
    return j.Bool("notice", notice && notice->activeInHierarchy()).str();
}

} // namespace engine
