#pragma once
// The tile map: the tiles under `InTileMap` in child order, their edit mode and the list of free
// tiles that new buildings are put on. Collects its tiles when it starts; the free-tile list is
// rebuilt on request from the tiles' counts.
#include "engine/Component.h"

#include <vector>

namespace engine {
class GameObject;
}

class TileMapCtrl final : public engine::Component {
public:
    engine::GameObject* InTileMap = nullptr;           // scene: parent of the tiles
    std::vector<engine::GameObject*> TileMapList;      // the tiles, in child order
    std::vector<engine::GameObject*> TileMapPlaceList; // free tiles, in child order

    void TileEditOn();
    void TileEditOff();
    void TilePlaceListRemove();
    void TilePlaceListFind();

protected:
    void Start() override;
};
