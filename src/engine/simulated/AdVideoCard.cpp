#include "engine/simulated/AdVideoCard.h"

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/simulated/Language.h"
#include "engine/simulated/SimulatedAds.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace engine {

namespace {

using simulated::Korean;

std::string CountdownText(float secondsLeft) {
    const int s = static_cast<int>(std::ceil(std::max(0.0f, secondsLeft)));
    if (s <= 0) return Korean() ? "보상 획득!" : "Reward earned!";
    return Korean() ? std::to_string(s) + "초 후 보상" : "Reward in " + std::to_string(s);
}

} // namespace

AdVideoCard& AdVideoCard::Open(SimulatedAds& service, float seconds, const std::vector<std::string>& art) {
    Scene& s = SceneManager::persistent();
    if (GameObject* made = s.FindAny("AdVideoPanel")) {
        if (auto* card = made->GetComponent<AdVideoCard>()) {
            card->service = &service;
            card->secondsLeft = seconds;
            card->art = art;
            card->done_ = false;
            card->shown_ = 0;
            if (card->picture && !art.empty()) card->picture->sprite = art.front();
            if (card->countdown) card->countdown->text = CountdownText(seconds);
            made->SetActive(true);
            return *card;
        }
    }
    // The cover takes every press: nothing behind the video can be reached.
    GameObject& root = kit::Overlay(s, "AdVideoPanel", 1000, Color::Rgb(0x0b0812, 0.86f));
    GameObject& frame = kit::Node(s, "AdVideoFrame", &root, 0, 60, 640, 760);
    kit::Box(frame, Color::Rgb(0x26304a), 28);
    kit::Lettering(kit::Node(s, "AdVideoTitle", &frame, 0, 320, 600, 60), Korean() ? "광고 영상" : "Video",
                   36);
    auto* img = kit::Picture(kit::Node(s, "AdVideoPicture", &frame, 0, 20, 420, 420), "");
    img->preserveAspect = true;
    img->raycastTarget = false;
    GameObject& close = kit::CloseButton(s, "AdCloseButton", &root, 290, 580, 72);

    auto* card = root.AddComponent<AdVideoCard>();
    card->service = &service;
    card->secondsLeft = seconds;
    card->art = art;
    card->picture = img;
    if (!art.empty()) img->sprite = art.front();
    card->countdown =
        kit::Lettering(kit::Node(s, "AdCountdownText", &root, 0, -420, 600, 70), CountdownText(seconds), 44);
    kit::Press(close, [card] { card->Close(); });
    return *card;
}

void AdVideoCard::Update() {
    if (done_) return;
    const float dt = Time::deltaTime();
    secondsLeft -= dt;
    shown_ += dt;
    if (picture && !art.empty()) {
        // A new picture every second, as a video would move on.
        picture->sprite = art[static_cast<std::size_t>(shown_) % art.size()];
    }
    if (countdown) countdown->text = CountdownText(secondsLeft);
    if (secondsLeft <= 0) Finish(true);
}

void AdVideoCard::Close() {
    Finish(secondsLeft <= 0);
}

void AdVideoCard::Finish(bool watched) {
    if (done_) return;
    done_ = true;
    if (service) service->CardClosed(watched);
    gameObject().SetActive(false);
}

void AdVideoCard::OnDestroy() {
    if (service) service->CardGone();
    service = nullptr;
}

} // namespace engine
