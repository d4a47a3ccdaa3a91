#pragma once
// A button that starts its dialogue on the scene's dialogue manager.
#include "engine/Component.h"
#include "shell/Dialogue.h"

class DialogueTrigger final : public engine::Component {
public:
    Dialogue dialogue;
    void TriggerDialogue();
};
