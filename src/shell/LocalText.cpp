#include "shell/LocalText.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

void LocalText::Apply(bool inKorean) {
    if (auto* text = GetComponent<engine::Text>()) text->text = inKorean ? korean : english;
}
