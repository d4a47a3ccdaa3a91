#include "shell/ModalPanel.h"

#include "shell/ModalQueue.h"

#include <algorithm>

void ModalPanel::OnEnable() {
    if (queue)
        queue->Opened(*this);
    else
        covers_.push_back(this);
}

void ModalPanel::OnDisable() {
    if (queue)
        queue->Closed(*this);
    else
        covers_.erase(std::remove(covers_.begin(), covers_.end(), this), covers_.end());
}

void ModalPanel::OnDestroy() {
    if (queue) queue->Forget(*this);
    covers_.erase(std::remove(covers_.begin(), covers_.end(), this), covers_.end());
}
