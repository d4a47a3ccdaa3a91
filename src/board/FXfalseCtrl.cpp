#include "board/FXfalseCtrl.h"

#include "engine/GameObject.h"

void FXfalseCtrl::HideOwnObject() {
    gameObject().SetActive(false);
}
