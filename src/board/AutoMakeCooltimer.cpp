/*
 * Raises canSlider and activates the object; itemSlider and updateTime stay untouched.
 */
#include "board/AutoMakeCooltimer.h"

#include "engine/GameObject.h"

void AutoMakeCooltimer::Start() {
    canSlider = true;
    gameObject().SetActive(true);
}
