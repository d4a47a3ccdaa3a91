#include "shell/ModalQueue.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/UiEvents.h"
#include "shell/ModalPanel.h"

#include <algorithm>

namespace {
void Erase(std::vector<ModalPanel*>& list, const ModalPanel* p) {
    list.erase(std::remove(list.begin(), list.end(), p), list.end());
}
bool Holds(const std::vector<ModalPanel*>& list, const ModalPanel* p) {
    return std::find(list.begin(), list.end(), p) != list.end();
}
} // namespace

void ModalQueue::Opened(ModalPanel& panel) {
    Erase(waiting_, &panel);
    if (Holds(shown_, &panel)) return;
    ModalPanel* top = Top();
    const std::int64_t frame = engine::Time::frameCount();
    const bool free = !top && !ModalPanel::AnyCoverShown();
    if (&panel == releasing_ || free || engine::UiEvents::DeliveringPress() || (top && panel.over == top)) {
        if (shown_.empty()) shownFrame_ = frame;
        shown_.push_back(&panel);
        return;
    }
    // Two panels of the same frame: nobody has seen the first yet, so the more urgent goes first.
    if (top && shown_.size() == 1 && shownFrame_ == frame && panel.urgency < top->urgency) {
        Hold(*top);
        shown_.push_back(&panel);
        return;
    }
    Hold(panel);
}

void ModalQueue::Hold(ModalPanel& panel) {
    Erase(shown_, &panel);
    if (!Holds(waiting_, &panel)) waiting_.push_back(&panel);
    holding_ = &panel;
    panel.gameObject().SetActive(false);
    holding_ = nullptr;
}

void ModalQueue::Closed(ModalPanel& panel) {
    if (&panel == holding_) return;
    Erase(shown_, &panel);
}

void ModalQueue::Forget(ModalPanel& panel) {
    Erase(shown_, &panel);
    Erase(waiting_, &panel);
}

void ModalQueue::Update() {
    if (!shown_.empty() || waiting_.empty() || ModalPanel::AnyCoverShown()) return;
    auto next =
        std::min_element(waiting_.begin(), waiting_.end(),
                         [](const ModalPanel* a, const ModalPanel* b) { return a->urgency < b->urgency; });
    ModalPanel* panel = *next;
    waiting_.erase(next);
    releasing_ = panel;
    panel->gameObject().SetActive(true);
    releasing_ = nullptr;
}

void ModalQueue::OnDestroy() {
    for (auto* list : {&shown_, &waiting_})
        for (ModalPanel* p : *list)
            p->queue = nullptr;
    shown_.clear();
    waiting_.clear();
}
