#pragma once
// One tile: counts the buildings standing on it from the iso world's enter and exit reports and, in
// edit mode, shows a marker (red while taken, green while free). A tile that counts two buildings
// marks the drop as invalid.
#include "engine/Component.h"
#include "engine/Math.h"

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
class SpriteRenderer;
} // namespace engine

class TileDropCheck final : public engine::Component {
public:
    static constexpr engine::Color kOccupied{1, 0, 0, 0.4f};
    static constexpr engine::Color kFree{0, 1, 0, 0.2f};

    engine::GameObject* TileObj = nullptr; // the marker, child 0
    engine::SpriteRenderer* spr = nullptr;
    bool TileCheckbool = false;
    std::int32_t colcount = 0;
    // Marker pictures per state; white ones take the state's colour exactly.
    std::string occupiedSprite = "ui/tile_marker";
    std::string freeSprite = "ui/tile_marker";

    void TileMap_On();
    void TileMap_Off();
    void TileMapReset();

protected:
    void OnIsoTriggerEnter(engine::IsoCollider& other) override;
    void OnIsoTriggerExit(engine::IsoCollider& other) override;

private:
    void Marker(bool occupied);
};
