/*
 * SetText does nothing while damageText is null, so OnEnable has to find the label first; without
 * an animator no removal is scheduled either.
 */
#include "state/FloatingText.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"

void FloatingText::OnEnable() {
    if (!animator) return;
    damageText = animator->GetComponent<engine::Text>();
    Invoke([this] { scene().Destroy(gameObject()); }, animator->GetCurrentClipLength());
}

void FloatingText::SetText(const std::string& text) {
    if (damageText) damageText->text = text;
}
