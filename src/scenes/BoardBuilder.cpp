#include "scenes/BoardBuilder.h"

#include "board/AutoCooltimer.h"
#include "board/BuildingLook.h"
#include "board/CoolTimer.h"
#include "board/DragAndDrop.h"
#include "board/ForLoopCtrl.h"
#include "board/SizeClass.h"
#include "board/TileColorCtrl.h"
#include "board/TileDropCheck.h"
#include "board/TileMapCtrl.h"
#include "board/TileSavePosition.h"
#include "board/TreeCoolMaker.h"
#include "board/TreeInfo.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/IsoWorld.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scenes/HudRefs.h"
#include "scenes/SceneValues.h"
#include "shell/GM.h"
#include "shell/Language_Ctrl.h"
#include "shell/WarningbarFade.h"
#include "shop/ItemButton.h"
#include "shop/SpecialButton.h"
#include "state/DataController.h"

#include <string>

namespace scenes {

namespace {

constexpr int kFloorLayer = 8;
// Tiles along one side: 10 x 10 makes 100 tiles, with coordinates 0 to 9 on both axes.
constexpr int kTiles = 10;
constexpr int kTileOrder = -2; // ground, then markers, then buildings
constexpr int kMarkerOrder = -1;

// Fallback collider sizes, which BuildBoard replaces with the scene values. Tiles lie 1 apart, so
// a building of 0.8 leaves 0.2 free between neighbours.
struct BoardValues {
    float buildingCollider = 0.8f;
    float tileCollider = 1.0f;
};

engine::SpriteRenderer& Sprite(engine::GameObject& o, const std::string& name, int order = 0) {
    auto* r = o.AddComponent<engine::SpriteRenderer>();
    r->sprite = name;
    r->sortingOrder = order;
    return *r;
}

engine::Animator& OneClip(engine::GameObject& o, const char* clip, float length, bool loop,
                          engine::Animator::Motion m) {
    auto* a = o.AddComponent<engine::Animator>();
    a->clips.push_back({clip, length, loop, m});
    return *a;
}

// The building template: a level-1 building on tile (3, 3), the first run's building.
engine::Prefab BuildingPrefab(BoardValues v) {
    return [v](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        auto& root = scene.CreateObject("Tree", parent);
        root.tag = "Target";
        root.layer = kFloorLayer;
        root.AddComponent<engine::IsoObject>()->SetPosition({3, 3, 0});
        auto* col = root.AddComponent<engine::IsoCollider>();
        col->size = {v.buildingCollider, v.buildingCollider, 1};
        // Picking outline: the tile's diamond below, the picture's shoulders and top above; points 0,
        // 1 and 5 follow the size class.
        const SizeClass& first = SizeClass::All()[0];
        auto* outline = root.AddComponent<engine::Collider2D>();
        outline->shape = engine::Collider2D::Shape::Polygon;
        outline->isTrigger = true;
        outline->points = {{0, first.top}, {-0.64f, first.shoulder}, {-0.64f, 0}, {0, -0.32f},
                           {0.64f, 0},     {0.64f, first.shoulder}};
        auto* info = root.AddComponent<TreeInfo>();

        // Made in drawing order (equal rows draw in creation order), then put in the order the
        // building's code expects: 0 merge effect, 1 animation root, 2 effect anchor, 3 edit marker.
        auto& editMarker = scene.CreateObject("EditMarker", &root);
        Sprite(editMarker, "ui/edit_marker");
        editMarker.SetActive(false);
        auto& aniRoot = scene.CreateObject("TreeAniRoot", &root);
        OneClip(aniRoot, "Pop", 0.35f, false, engine::Animator::Motion::Pop);
        auto& image = scene.CreateObject("MyTreeImage", &aniRoot);
        image.transform().localPosition = {0, first.pictureHeight, 0};
        Sprite(image, "Tree/Tree_1");
        auto& leafPos = scene.CreateObject("Leaf_posY", &root);
        auto& leaf = scene.CreateObject("LeafAni", &leafPos);
        leaf.transform().localPosition = {0, 0.45f, 0};
        Sprite(leaf, "ui/leaf_fx");
        OneClip(leaf, "Sway", 2.0f, true, engine::Animator::Motion::Pulse);
        leaf.SetActive(false);
        auto& fx = scene.CreateObject("MergeFx", &root);
        fx.transform().localPosition = {0, 0.5f, 0};
        Sprite(fx, "ui/merge_fx");
        OneClip(fx, "Burst", 0.6f, false, engine::Animator::Motion::Pop);
        fx.SetActive(false);
        fx.SetParent(&root, 0);
        aniRoot.SetParent(&root, 1);
        leafPos.SetParent(&root, 2);
        editMarker.SetParent(&root, 3);

        // Child 4: the pieces of the building's feel (lift shadow, merge burst, first-reach glow).
        auto& lookFx = scene.CreateObject("LookFx", &root);
        auto* look = root.AddComponent<BuildingLook>();
        auto& shadow = scene.CreateObject("LiftShadow", &lookFx);
        Sprite(shadow, "ui/lift_shadow").size = {1.2f, 0.6f};
        shadow.SetActive(false);
        look->shadow = &shadow;
        for (int i = 0; i < 8; ++i) {
            auto& piece = scene.CreateObject("Burst_" + std::to_string(i), &lookFx);
            piece.transform().localPosition = {0, 0.55f, 0};
            Sprite(piece, "ui/merge_fx", 1500).size = {0.55f, 0.55f};
            piece.SetActive(false);
            look->burst.push_back(&piece);
        }
        auto& reveal = scene.CreateObject("Reveal", &lookFx);
        reveal.transform().localPosition = {0, 0.6f, 0};
        auto& glow = Sprite(reveal, "ui/merge_fx", kMarkerOrder);
        glow.size = {2.4f, 2.4f};
        glow.color = engine::Color::Rgb(0xffe9a0);
        reveal.SetActive(false);
        look->reveal = &reveal;

        info->MyTreeImage = &image;
        info->Coll2D = &root;
        info->TreeAniRoot = &aniRoot;
        info->LeafAni = &leaf;
        info->Leaf_posY = &leafPos.transform();
        info->TreeNum = 1;
        return root;
    };
}

// Builds the map object, the scaled parent of the tiles and the 100 tiles. The controller comes
// back through `ctrl` because the pointer and the board's layout need it, while the return value
// is the map object.
engine::GameObject& BuildTileMap(engine::Scene& scene, const BoardValues& v, float scale,
                                 TileMapCtrl*& ctrl) {
    auto& map = scene.CreateObject("TileMap");
    ctrl = map.AddComponent<TileMapCtrl>();
    // The order counts: the occupied colour is entry 0 and the free colour entry 1.
    map.AddComponent<TileColorCtrl>()->TileColorList = {TileDropCheck::kOccupied, TileDropCheck::kFree};
    auto& inTileMap = scene.CreateObject("InTileMap", &map);
    // The scale sits on the tiles' parent, so the tiles themselves keep whole-number positions.
    inTileMap.transform().localScale = {scale, scale, 1};
    // Row by row from the front corner: this order decides which free tile a new building takes.
    for (int y = 0; y < kTiles; ++y)
        for (int x = 0; x < kTiles; ++x) {
            // x runs fastest, so a tile is child y * 10 + x of its parent: "Tile_3_2" is child 23.
            // Both the name and the child order encode the position.
            auto& tile =
                scene.CreateObject("Tile_" + std::to_string(x) + "_" + std::to_string(y), &inTileMap);
            tile.AddComponent<engine::IsoObject>()->SetPosition(
                {static_cast<float>(x), static_cast<float>(y), 0});
            auto* col = tile.AddComponent<engine::IsoCollider>();
            col->size = {v.tileCollider, v.tileCollider, 1};
            auto& marker = scene.CreateObject("Marker", &tile);
            Sprite(marker, "ui/tile_marker", kMarkerOrder);
            marker.SetActive(false);
            tile.AddComponent<TileDropCheck>();
            // The grass diamond fills the picture's top 64 of 76 rows: lowered so it lies on the tile.
            auto& ground = scene.CreateObject("Ground", &tile);
            ground.transform().localPosition = {0, -0.06f, 0};
            Sprite(ground, "ui/tile", kTileOrder);
        }
    ctrl->InTileMap = &inTileMap;
    return map;
}

// Looks for a filled image on the object itself, then among its children, and settles for whatever
// image the object has, which may be none. Given the HUD's AutoCoolTimer, whose own picture is not
// set to filled, it finds the fill bar below it.
engine::Image* FillImageOf(engine::GameObject* o) {
    if (!o) return nullptr;
    if (auto* img = o->GetComponent<engine::Image>(); img && img->type == engine::Image::Type::Filled)
        return img;
    for (auto* img : o->GetComponentsInChildren<engine::Image>(true))
        if (img->type == engine::Image::Type::Filled) return img;
    return o->GetComponent<engine::Image>();
}

// The rhythm of the auto steps, under the auto duration bar: a thin bar that fills once per step.
void BuildAutoStepBar(engine::Scene& scene, engine::GameObject& bar, float coolTime) {
    auto& step = scene.CreateObject("AutoStepBar", &bar);
    step.transform().size = {bar.transform().size.x, 6};
    // Sits just under the duration bar: for a bar 22 high the centre is at -17, so the step bar's
    // top edge at -14 is 3 below the bar's lower edge at -11.
    step.transform().localPosition = {0, -bar.transform().size.y / 2 - 6, 0};
    auto* bg = step.AddComponent<engine::Image>();
    bg->color = engine::Color::Rgb(0x1d2b3a, 0.6f);
    auto& fill = scene.CreateObject("Fill", &step);
    fill.transform().size = step.transform().size;
    auto* fillImage = fill.AddComponent<engine::Image>();
    fillImage->type = engine::Image::Type::Filled;
    fillImage->color = engine::Color::Rgb(0x9be7ff);
    fillImage->raycastTarget = false;
    bg->raycastTarget = false;
    auto* slider = step.AddComponent<engine::Slider>();
    slider->interactable = false;
    slider->fillImage = fillImage;
    // The timer moves the slider and the slider moves the fill image. All of it hangs below the
    // duration bar, so it appears and disappears with that bar.
    auto* timer = step.AddComponent<CoolTimer>();
    timer->itemSlider = slider;
    timer->coolTime = coolTime;
    timer->canSlider = true;
}

} // namespace

void BuildBoard(engine::Scene& scene, const SceneValues& values, const HudRefs& hud) {
    engine::Physics2D::RegisterLayer(kFloorLayer, "Floor");
    BoardValues v;
    v.buildingCollider =
        static_cast<float>(values.Positive("Board.buildingColliderSize", v.buildingCollider));
    v.tileCollider = static_cast<float>(values.Positive("Board.tileColliderSize", v.tileCollider));
    float scale = static_cast<float>(values.Positive("Board.isoScale", 0.7));
    scene.iso().scale = scale;
    scene.iso().origin = {static_cast<float>(values.Float("Board.originX", 0.0)),
                          static_cast<float>(values.Float("Board.originY", -2.67))};

    // The game manager and its pool; the pool stays active so reused buildings wake at once.
    GM* gm = scene.FindObjectOfType<GM>(true);
    if (!gm) gm = scene.CreateObject("GM").AddComponent<GM>();
    gm->AutoLoopbool = values.Bool("GM.AutoLoopbool", false);
    auto& pool = scene.CreateObject("TileDestroy");
    pool.transform().localScale = {scale, scale, 1};
    gm->TileDestroy = &pool;

    auto& language = scene.CreateObject("Language_Ctrl");
    auto* lang = language.AddComponent<Language_Ctrl>();
    lang->LanguageCode = values.Int("Language_Ctrl.LanguageCode", 0);
    lang->Warningbar = hud.Warningbar;
    lang->warningPopupPoint = hud.warningPopupPoint;
    if (hud.Warningbar) {
        auto* fade = hud.Warningbar->GetComponent<WarningbarFade>();
        if (!fade) fade = hud.Warningbar->AddComponent<WarningbarFade>();
        fade->showSeconds =
            static_cast<float>(values.Float("Warningbar.showSeconds", fade->showSeconds, 0, 3600));
        fade->fadeSeconds =
            static_cast<float>(values.Float("Warningbar.fadeSeconds", fade->fadeSeconds, 0, 3600));
    }

    // Tiles first: they start before the board and the pointer.
    TileMapCtrl* tileMap = nullptr;
    BuildTileMap(scene, v, scale, tileMap);

    auto& pointer = scene.CreateObject("DragAndDrop");
    auto& holdFx = scene.CreateObject("HoldFx", &pointer); // shown while a building is held
    holdFx.SetActive(false);
    auto* drag = pointer.AddComponent<DragAndDrop>();

    auto& board = scene.CreateObject("Board");
    board.transform().localScale = {scale, scale, 1};
    auto* layout = board.AddComponent<TileSavePosition>();
    auto* scan = board.AddComponent<ForLoopCtrl>();
    layout->TemplateObj = BuildingPrefab(v);
    layout->tileMapCtrl = tileMap;
    layout->dragAndDrop = drag;
    drag->tileMapCtrl = tileMap;
    drag->tileSavePosition = layout;
    drag->forLoopCtrl = scan;

    scan->AutoCoolTimer = hud.AutoCoolTimer;
    scan->AutoTimerText = hud.AutoTimerText ? hud.AutoTimerText->GetComponent<engine::Text>() : nullptr;
    scan->treeCoolMaker = hud.TreeCoolMake;
    if (auto* generator = hud.TreeCoolMake ? hud.TreeCoolMake->GetComponent<TreeCoolMaker>() : nullptr) {
        generator->tileSavePosition = layout;
        generator->forLoopCtrl = scan;
        scan->TreeCoolMake = [generator] { generator->TreeCoolMake(); };
    }
    scan->ItemBtnBlue = hud.ItemTreeMax;
    if (hud.AutoCoolTimer) {
        auto* bar = hud.AutoCoolTimer->GetComponent<AutoCooltimer>();
        if (!bar) bar = hud.AutoCoolTimer->AddComponent<AutoCooltimer>();
        bar->itemSlider = FillImageOf(hud.AutoCoolTimerFill ? hud.AutoCoolTimerFill : hud.AutoCoolTimer);
        bar->forLoopCtrl = scan;
        BuildAutoStepBar(scene, *hud.AutoCoolTimer,
                         static_cast<float>(values.Positive("CoolTimer.coolTime", 1.0)));
    }
    if (hud.AutoItemOn)
        if (auto* button = hud.AutoItemOn->GetComponent<engine::Button>())
            button->AddListener([scan] { scan->AutoItemOn(); });

    if (auto* data = scene.FindObjectOfType<DataController>(true)) {
        data->tileSavePosition = layout;
        data->forLoopCtrl = scan;
    }
    for (engine::GameObject* row : hud.itemRows)
        if (auto* item = row ? row->GetComponent<ItemButton>() : nullptr) item->tileSavePosition = layout;
    for (engine::GameObject* row : hud.specialRows)
        if (auto* special = row ? row->GetComponent<SpecialButton>() : nullptr)
            special->tileSavePosition = layout;
}

} // namespace scenes
