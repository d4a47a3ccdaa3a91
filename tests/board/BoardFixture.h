#pragma once
// A headless board scene for the board's tests: the store, the main camera as the game places it,
// a small stand-in for the HUD (warning bar, auto button, bar and text) and the real board builder
// with the game's scene values. Preferences live in memory; time moves only by Frames/Wait.
#include "board/DragAndDrop.h"
#include "board/ForLoopCtrl.h"
#include "board/TileMapCtrl.h"
#include "board/TileSavePosition.h"
#include "board/TreeInfo.h"
#include "engine/GameObject.h"
#include "engine/prefs/MemoryPrefs.h"
#include "scenes/HudRefs.h"

#include <gtest/gtest.h>

#include <string>

class TileDropCheck;

class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores a layout and its count, as a saved game would have them.
    void Stored(const std::string& layout, int count);
    void Load();
    void Frames(int n);
    void Wait(float seconds);

    TileSavePosition& board() const;
    ForLoopCtrl& scan() const;
    DragAndDrop& pointer() const;
    TileMapCtrl& tiles() const;
    TileDropCheck& tile(int x, int y) const;
    engine::GameObject& pool() const;
    // The building on a tile, or null.
    engine::GameObject* At(int x, int y) const;
    TreeInfo& Info(engine::GameObject& building) const { return *building.GetComponent<TreeInfo>(); }
    // The board in child order as "x.y.level" entries.
    std::string Layout() const;
    // No two buildings on one tile and every building on a whole tile.
    bool OneBuildingPerTile() const;
    std::string StoredLayout() const;
    int StoredCount() const;
    // The driver's drag: press on the building's picture, move tile by tile, release.
    bool Drag(int x1, int y1, int x2, int y2);
    // The screen point of a tile's centre.
    engine::Vec2 ScreenOf(int x, int y) const;
    // The one warning shown, or -1 when the bar is hidden.
    int ShownWarning() const;

    mutable engine::MemoryPrefs prefs;
    scenes::HudRefs hud;
};
