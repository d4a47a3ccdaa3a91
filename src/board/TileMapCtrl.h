#pragma once
// The tile map: the tiles under `InTileMap` in child order, their edit mode and the list of free
// tiles that new buildings are put on. Collects its tiles when it starts; the free-tile list is
// rebuilt on request from the tiles' counts, and once from the layout when the board applies it.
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
    // The free-tile list from where the buildings of `board` stand, for the moment a layout has been
    // put down and the tiles have not yet counted anything. Leaves the busy flag alone.
    void TilePlaceListFromLayout(const engine::GameObject& board);
    // Whether an active building of `board` stands on the tile of `tile`.
    static bool TileTaken(const engine::GameObject& board, const engine::GameObject& tile);

protected:
    void Start() override;
};
