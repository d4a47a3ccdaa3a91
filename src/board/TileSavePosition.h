#pragma once
// The board container: its direct children are the buildings, child k being entry k of the stored
// layout. Created with the scene it makes as many buildings as the stored count says (or the layout's
// entries, where there are more) and reads the layout; when it starts it applies the layout and scans
// the board. It saves the layout with its count after every change, a new building at once, and puts
// new buildings on the first free tile.
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

class TileMapCtrl;
class DragAndDrop;

class TileSavePosition final : public engine::Component {
public:
    struct Keys {
        static constexpr const char* TileList = "TileListQuarrytop";
        static constexpr const char* ObjChildCount = "ObjChildCountQuarrytop";
    };
    // The size of the level scan's tables, and the number of tiles.
    static constexpr int kMaxBuildings = 100;

    const std::string key{"Quarrytop"};
    engine::Prefab TemplateObj;         // scene: the building template
    std::vector<std::string> strList;   // layout entries, one per child
    std::string Tile;                   // the layout text last written
    TileMapCtrl* tileMapCtrl = nullptr; // scene
    DragAndDrop* dragAndDrop = nullptr; // scene
    std::int32_t Chcount = 0;
    std::int32_t newTileCount = 0; // always the first free tile

    void CheckTileList();
    void TileListSave();
    void TileListLoad();
    void TileObjectLoad();

    // Creations. Each puts a building on the first free tile and answers whether it did; a creation
    // while the board is busy or without a free tile does nothing. Callers that spend something ask
    // CanPlace() first.
    bool NewTreeInstantiate();
    bool RC_NewTreeInstantiate(int num);
    bool SpecialTreeInstantiate(int Num);
    bool CanPlace() const;

    engine::Routine NewTreeInstantiate_Delay();
    void AllDestory();
    void AllTreeLeafAni_OnOff();

    // The first free tile a creation would use, or null.
    engine::GameObject* FirstFreeTile() const;

protected:
    void Awake() override;
    void Start() override;

private:
    // The number of buildings the save holds: its count, or more entries where the layout has them.
    static int StoredCount();
    void Place(engine::GameObject& building, const engine::GameObject& tile);
};
