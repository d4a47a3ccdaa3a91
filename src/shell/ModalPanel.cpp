#include "shell/ModalPanel.h"

#include "shell/ModalQueue.h"

void ModalPanel::OnEnable() {
    if (queue) queue->Opened(*this);
}

void ModalPanel::OnDisable() {
    if (queue) queue->Closed(*this);
}

void ModalPanel::OnDestroy() {
    if (queue) queue->Forget(*this);
}
