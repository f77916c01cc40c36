// Managers, the in-game panel with the money counter and the joystick, and the main camera.
#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/analytics/TandrelEventsManager.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/core/InGamePanel.h"
#include "game/core/UIController.h"
#include "scenes/GameScene.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

// A counter box: a rounded plate, an icon and the number.
game::MaterialHudBox& CounterBox(eng::World& w, eng::Object& panel, const std::string& name,
                                 eng::Vec2 position, const std::string& icon, const Vec4& iconColor) {
    auto& box = w.CreateObject(name, &panel);
    // Anchor and pivot are both the top left corner, so `position` gives the box's own top left
    // corner and a negative y moves it down.
    UiBox(box, {0, 1}, position, {190, 64}, {0, 1});
    UiPicture(box, "rounded", {0.10f, 0.12f, 0.20f, 0.55f});
    auto& iconObject = w.CreateObject("Icon", &box);
    UiBox(iconObject, {0, 0.5f}, {36, 0}, {48, 48});
    UiPicture(iconObject, icon, iconColor);
    auto& count = w.CreateObject("Count", &box);
    UiBox(count, {0, 0.5f}, {120, 0}, {120, 56});
    auto& label = UiText(count, "0", 36);
    label.align = eng::TextAlign::Left;
    SeeThroughHud(box);
    auto& hud = box.AddComponent<game::MaterialHudBox>();
    // The number is the only part handed to the hud component; the plate and icon are set once
    // here.
    hud.countTxt = eng::Ref<eng::Text>(label);
    return hud;
}

}  // namespace

void BuildCore(GameSceneContext& ctx) {
    // Fills the context's manager, interface and camera pointers, so it must run before the
    // builders that read them. They skip work on a null pointer: BuildCameras adds no brain
    // without mainCamera and no transition slots without gameManager, and BuildDiagnostics makes
    // no frame-rate label without canvas.
    eng::World& w = ctx.world;

    w.CreateObject("TandrelEventsManager").AddComponent<game::TandrelEventsManager>();

    auto& managerObject = w.CreateObject("GameManager");
    auto& gm = managerObject.AddComponent<game::GameManager>();
    gm.resourcesManager.moneyCount = 0;
    gm.resourcesManager.resourcesList = {{"Goods", 0, 2}};
    // Both number lists of a row have three entries in the same order; for Scan, 150 stands with
    // 2.4, 400 with 1.8 and 900 with 1.2. Keep their lengths equal when adding a level.
    gm.upgradeStats = {
        // The first walking-speed level is free: the tutorial ends by buying it, whatever the run has earned.
        {{}, {}, "Speed", -1, {0, 250, 600}, {1.0f, 1.0f, 1.5f}},
        {{}, {}, "Scan", -1, {150, 400, 900}, {2.4f, 1.8f, 1.2f}},
        {{}, {}, "Income", -1, {200, 500, 1200}, {25.0f, 32.0f, 40.0f}},
    };
    // Comes after the assignment above, which replaces the whole list; assigning it again later
    // would drop anything wired into the rows.
    gm.WireUpgradeActions();
    ctx.gameManager = &gm;

    w.CreateObject("GameController").AddComponent<game::GameController>();

    // The in-game panel.
    auto& canvasObject = w.CreateObject("Canvas");
    canvasObject.AddComponent<eng::Canvas>();
    UiFill(canvasObject);
    auto& ui = canvasObject.AddComponent<game::UIController>();
    auto& panelObject = w.CreateObject("InGamePanel", &canvasObject);
    UiFill(panelObject);
    auto& panel = panelObject.AddComponent<game::InGamePanel>();
    ui.inGamePanel = eng::Ref<game::InGamePanel>(panel);

    panel.money_MaterialHudBox = eng::Ref<game::MaterialHudBox>(
        CounterBox(w, panelObject, "MoneyBox", {20, -24}, "cash", palette::kMoney));
    // The money box starts at -24 and is 64 high, so it ends at -88; starting at -96 leaves a gap
    // of 8.
    auto& goods = CounterBox(w, panelObject, "GoodsBox", {20, -96}, "box", palette::kWood);
    goods.gameObject().SetActive(false);
    // The goods box is listed even though it starts hidden, one box for the one entry in
    // resourcesList.
    panel.resource_MaterialHudBoxList = {eng::Ref<game::MaterialHudBox>(goods)};

    auto& stick = w.CreateObject("Joystick", &panelObject);
    UiFill(stick);
    panel.joystick = eng::Ref<eng::Joystick>(stick.AddComponent<eng::Joystick>());

    // The context only borrows these addresses; the objects were created in the world.
    ctx.ui = &ui;
    ctx.panel = &panel;
    ctx.canvas = &canvasObject;

    // The main camera; the gameplay cameras drive it.
    auto& camera = Group(w, nullptr, "Main Camera", {0, 14, -11}, {52, 0, 0});
    // The pose and field of view here are starting values: BuildCameras puts the brain on this
    // object, and its gameplay camera carries its own field of view of 42.
    camera.AddComponent<eng::Camera>().fieldOfView = 45.0f;
    ctx.mainCamera = &camera;
}

}  // namespace scenes
