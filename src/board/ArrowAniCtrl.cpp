#include "board/ArrowAniCtrl.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"

void ArrowAniCtrl::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().tag != kTag) return;
    if (auto* anim = GetComponent<engine::Animator>()) anim->SetTrigger(kTrigger);
}
