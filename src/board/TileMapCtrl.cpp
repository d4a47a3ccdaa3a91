/*
 * Collects the tiles once at start, then drives their TileDropCheck components: edit mode on or
 * off, and the free-tile list read from their counts. TileSavePosition picks tiles for new
 * buildings from that list, so it has to be rebuilt after the board changes.
 */
#include "board/TileMapCtrl.h"

#include "board/DragAndDrop.h"
#include "board/TileDropCheck.h"
#include "engine/GameObject.h"

void TileMapCtrl::Start() {
    TileMapList.clear();
    if (InTileMap) TileMapList = InTileMap->children();
    for (auto* tile : TileMapList)
        if (auto* t = tile->GetComponent<TileDropCheck>()) t->TileMapReset();
    TileMapPlaceList.clear();
}

void TileMapCtrl::TileEditOn() {
    for (auto* tile : TileMapList) {
        auto* t = tile->GetComponent<TileDropCheck>();
        if (!t) continue;
        // The count must be zero before the tile is switched on again, or buildings already
        // counted would count twice.
        t->TileMapReset();
        t->TileCheckbool = true;
        // Off and on again: the iso world reports every building on the tile anew at its next step,
        // and each report counts one.
        tile->SetActive(false);
        tile->SetActive(true);
        if (auto* marker = tile->GetChild(0)) marker->SetActive(true);
    }
}

void TileMapCtrl::TileEditOff() {
    for (auto* tile : TileMapList) {
        auto* t = tile->GetComponent<TileDropCheck>();
        if (!t) continue;
        t->TileCheckbool = false;
        if (auto* marker = tile->GetChild(0)) marker->SetActive(false);
    }
}

void TileMapCtrl::TilePlaceListRemove() {
    TileMapPlaceList.clear();
    TilePlaceListFind();
}

// Appends without clearing, so a rebuild goes through TilePlaceListRemove.
void TileMapCtrl::TilePlaceListFind() {
    for (auto* tile : TileMapList) {
        auto* t = tile->GetComponent<TileDropCheck>();
        if (t && t->colcount == 0) TileMapPlaceList.push_back(tile);
    }
    // Ends the busy state set by TileSavePosition::Place; while it lasts, CanPlace refuses
    // creations.
    DragAndDrop::Instance().ButtonCheckbool = false;
}
