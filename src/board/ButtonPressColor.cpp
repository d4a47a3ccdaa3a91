/*
 * Each press starts its own coroutine, which recolours the button's Image and puts the first
 * colour back after the wait.
 */
#include "board/ButtonPressColor.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"

void ButtonPressColor::PressBtn() {
    StartCoroutine(BtnColorTrans());
}

engine::Routine ButtonPressColor::BtnColorTrans() {
    auto* image = GetComponent<engine::Image>();
    if (!image || TileColorList.size() < 2) co_return;
    image->color = TileColorList[1];
    co_await engine::Wait(0.15f);
    image->color = TileColorList[0];
}
