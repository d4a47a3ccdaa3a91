/*
 * Keeps a building count from the iso world's enter and exit reports and, while TileCheckbool is
 * set, mirrors it in the colour of child 0. TileMapCtrl resets the count and switches edit mode,
 * and takes the tiles counting zero as free.
 */
#include "board/TileDropCheck.h"

#include "board/DragAndDrop.h"
#include "engine/GameObject.h"
#include "engine/IsoWorld.h"
#include "engine/SpriteRenderer.h"

void TileDropCheck::Marker(bool occupied) {
    TileObj = gameObject().GetChild(0);
    spr = TileObj ? TileObj->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!spr) return;
    spr->sprite = occupied ? occupiedSprite : freeSprite;
    spr->color = occupied ? kOccupied : kFree;
}

void TileDropCheck::TileMap_On() {
    Marker(true);
    if (TileObj) TileObj->SetActive(true);
}

// Free means a green marker, not a hidden one; hiding is left to TileMapCtrl::TileEditOff.
void TileDropCheck::TileMap_Off() {
    Marker(false);
    if (TileObj) TileObj->SetActive(true);
}

void TileDropCheck::TileMapReset() {
    colcount = 0;
    Marker(false);
}

void TileDropCheck::OnIsoTriggerEnter(engine::IsoCollider& other) {
    if (other.gameObject().destroyed()) return;
    if (TileCheckbool) TileMap_On();
    colcount += 1;
    if (colcount >= 2) {
        DragAndDrop& dd = DragAndDrop::Instance();
        dd.TileNotbool = true;
        if (!dd.target) dd.TileNotEdit();
    }
}

void TileDropCheck::OnIsoTriggerExit(engine::IsoCollider& other) {
    if (other.gameObject().destroyed()) return;
    // After TileMapReset an exit can come from a building that is no longer counted; the count
    // stops at zero.
    if (colcount <= 0) return;
    colcount -= 1;
    DragAndDrop::Instance().TileNotbool = false;
    if (colcount == 0 && TileCheckbool) TileMap_Off();
}
