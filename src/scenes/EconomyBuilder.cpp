// The checkpoint's progression: the construction pads the player pays into and what each one builds, from
// the first lane's scanner to the train lane, and the sites of the areas that later builders fill (the ship
// lane, the train lane, the donut shop). Each built object waits hidden until its construction is paid; each
// construction opens the next one, so a run meets them in order, at prices that rise.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/core/InGamePanel.h"
#include "game/economy/BuildingAnimations.h"
#include "game/economy/Construction.h"
#include "game/economy/ContrabandExchange.h"
#include "game/economy/GoodsExchange.h"
#include "game/economy/PriceBox.h"
#include "game/economy/UpgradeBtn.h"
#include "game/economy/UpgradeBuilding.h"
#include "game/economy/UpgradePanel.h"
#include "game/player/MoneyPile.h"
#include "game/player/PlayerController.h"
#include "game/player/Stacker.h"
#include "game/player/TriggerPoint.h"
#include "scenes/ConstructionPad.h"
#include "scenes/GameScene.h"
#include "scenes/LaneKit.h"
#include "scenes/Layout.h"
#include "scenes/MoneyPileBuilder.h"
#include "scenes/Progression.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

using eng::MeshKind;
using eng::Vec2;

namespace colors {
inline constexpr Vec4 kPlate{0.10f, 0.12f, 0.20f, 0.62f};
inline constexpr Vec4 kFrame{1, 1, 1, 0.85f};
inline constexpr Vec4 kBarBack{1, 1, 1, 0.22f};
inline constexpr Vec4 kHologram{0.35f, 0.85f, 1.0f, 0.28f};
inline constexpr Vec4 kLock{0.95f, 0.75f, 0.30f, 1};
inline constexpr Vec4 kPlot{0.58f, 0.52f, 0.44f, 1};
inline constexpr Vec4 kGravel{0.50f, 0.48f, 0.46f, 1};
inline constexpr Vec4 kQuay{0.70f, 0.68f, 0.64f, 1};
inline constexpr Vec4 kRoof{0.22f, 0.52f, 0.78f, 1};
inline constexpr Vec4 kHand{1.00f, 0.80f, 0.12f, 1};
}  // namespace colors

}  // namespace

// A ghost of the building shows while the player stands on the pad.
game::Construction& ConstructionPad(eng::World& w, eng::Object* parent, const PadPlan& plan,
                                    eng::Object& built) {
    auto& root = Group(w, parent, plan.site.name, plan.at);
    auto& pad = Group(w, &root, "Pad");
    pad.SetTag("Construction");
    PlateVolume(pad,
                1.1f);  // just inside the plate, so that neighbouring plates 3 m apart never answer together
    auto& c = pad.AddComponent<game::Construction>();
    c.constructionPrice = plan.site.price;
    c.builtObject = eng::Ref<eng::Object>(built);
    c.makePunchOnBuilt = true;
    c.makeCameraShake = true;
    c.itemReceivePoint = eng::Ref<eng::Transform>(Group(w, &pad, "ReceivePoint", {0, 0.3f, 0}).transform());

    // The plate lies flat and reads from the south, where the camera is.
    auto& plate = Group(w, &pad, "Plate", {0, 0.07f, 0}, {90, 0, 0});
    auto& canvas = plate.AddComponent<eng::Canvas>();
    canvas.renderMode = eng::Canvas::RenderMode::WorldSpace;
    canvas.worldSize = {2.4f, 2.4f};
    auto& box = w.CreateObject("UIBox", &plate);
    UiFill(box);
    c.UIBox = eng::Ref<eng::Transform>(box.transform());
    UiImage(w, box, "Frame", "rounded", colors::kFrame);
    auto& back = w.CreateObject("Back", &box);
    UiBox(back, {0.5f, 0.5f}, {0, 0}, {2.28f, 2.28f});
    back.AddComponent<eng::Image>().sprite = "rounded";
    back.GetComponent<eng::Image>()->color = colors::kPlate;

    auto& priceBox = w.CreateObject("PriceBox", &box);
    UiFill(priceBox);
    UiLabel(w, priceBox, "Caption", {0.5f, 0.5f}, {0, 0.72f}, {2.2f, 0.4f}, 0.3f, plan.caption);
    auto& icon = w.CreateObject("Icon", &priceBox);
    UiBox(icon, {0.5f, 0.5f}, {-0.62f, 0.05f}, {0.6f, 0.6f});
    UiPicture(icon, "cash", palette::kMoney);
    c.priceTxt = eng::Ref<eng::Text>(UiLabel(w, priceBox, "Price", {0.5f, 0.5f}, {0.3f, 0.05f}, {1.3f, 0.7f},
                                             0.6f, std::to_string(plan.site.price)));
    auto& bar = w.CreateObject("Bar", &priceBox);
    UiBox(bar, {0.5f, 0.5f}, {0, -0.68f}, {1.9f, 0.26f});
    bar.AddComponent<eng::Image>().sprite = "rounded";
    bar.GetComponent<eng::Image>()->color = colors::kBarBack;
    auto& filler = UiImage(w, bar, "Filler", "rounded", palette::kMoney);
    filler.fillMethod = eng::FillMethod::Horizontal;
    filler.fillAmount = 0;
    c.priceFiller = eng::Ref<eng::Image>(filler);
    c.priceBoxObj = eng::Ref<eng::Object>(priceBox);

    auto& lockBox = w.CreateObject("LockBox", &box);
    UiFill(lockBox);
    UiLabel(w, lockBox, "Locked", {0.5f, 0.5f}, {0, 0.35f}, {2.2f, 0.5f}, 0.4f, "LOCKED", colors::kLock);
    c.unlockTxt =
        eng::Ref<eng::Text>(UiLabel(w, lockBox, "Level", {0.5f, 0.5f}, {0, -0.3f}, {2.2f, 0.6f}, 0.5f, ""));
    lockBox.SetActive(false);
    c.lockBoxObj = eng::Ref<eng::Object>(lockBox);

    if (plan.footprint != Vec3(0)) {
        auto& ghost =
            Prim(w, &root, "Hologram", MeshKind::Cube, plan.footprintAt + Vec3(0, plan.footprint.y * 0.5f, 0),
                 plan.footprint, colors::kHologram);
        ghost.SetActive(false);
        c.hologram = eng::Ref<eng::Object>(ghost);
        c.removeHolo = true;
    }
    if (plan.kick) {
        c.kickPlayerOnBuilt = true;
        c.playerKickPosition = eng::Ref<eng::Transform>(Group(w, &root, "KickTo", plan.kickTo).transform());
    }
    return c;
}

namespace {

eng::Object& Root(eng::Object& pad) {
    return *pad.parentObject();
}

// A built object, hidden until its construction is paid; its model's parts drop in one after another.
eng::Object& Building(eng::World& w, eng::Object* parent, const std::string& name, const Vec3& at) {
    auto& o = Group(w, parent, name, at);
    o.SetActive(false);
    return o;
}

// A small booth, its floor, walls, counter and roof each a part that lands at ground level for the drop-in.
eng::Object& Booth(eng::World& w, eng::Object& building, const Vec3& size, const Vec4& wall,
                   const Vec4& roof) {
    auto& model = Group(w, &building, "Model");
    auto& reveal = model.AddComponent<game::BuildingAnimations>();
    reveal.offsetY = 6.0f;
    reveal.interval = 0.12f;
    reveal.fallDuration = 0.35f;
    auto part = [&](const char* name, const Vec3& at, const Vec3& partSize, const Vec4& color) {
        Prim(w, &Group(w, &model, name, {at.x, 0, at.z}), "Mesh", MeshKind::Cube, {0, at.y, 0}, partSize,
             color);
    };
    part("Floor", {0, 0.06f, 0}, {size.x + 0.4f, 0.12f, size.z + 0.4f}, palette::kConcrete);
    part("Walls", {0, size.y * 0.5f, 0.2f}, {size.x, size.y, size.z - 0.4f}, wall);
    part("Counter", {0, 0.55f, -size.z * 0.5f + 0.1f}, {size.x * 0.8f, 1.1f, 0.5f}, palette::kWood);
    part("Roof", {0, size.y + 0.15f, 0}, {size.x + 0.6f, 0.3f, size.z + 0.6f}, roof);
    return model;
}

// A standing pad whose actions the scene wires to a station (player 0 only).
game::TriggerPoint& StationPad(eng::World& w, eng::Object& parent, const std::string& name, const Vec3& at,
                               const Vec4& accent, const std::string& caption, float delay) {
    auto& o = Group(w, &parent, name, at);
    o.SetTag("TriggerPoint");
    auto& fill = Pad(w, o, accent, caption);
    auto& pad = o.AddComponent<game::TriggerPoint>();
    pad.delayOnTriggerPreparing = delay;
    pad.playerIndexList = {0};
    pad.fillerImg = eng::Ref<eng::Image>(fill);
    return pad;
}

// The goods exchange: goods carried on the back go in at the counter's pad; their money stacks up on a
// pallet beside it, and the pad by the pallet hands it over. A board shows the prices while nothing is
// carried.
void BuildGoodsExchange(eng::World& w, eng::Object& building, game::GameManager* gm,
                        game::PlayerController* player) {
    Booth(w, building, {3.0f, 2.0f, 2.4f}, palette::kOrange, palette::kDark);
    auto& exchange = building.AddComponent<game::GoodsExchange>();
    if (gm) exchange.game = eng::Ref<game::GameManager>(*gm);
    if (player) exchange.player = eng::Ref<game::PlayerController>(*player);
    exchange.meshTrans = eng::Ref<eng::Transform>(building.Find("Model")->transform());
    exchange.resourceReceivePoint =
        eng::Ref<eng::Transform>(Group(w, &building, "ReceivePoint", {0, 1.3f, -0.9f}).transform());

    auto& output = Group(w, &building, "Output", {1.0f, 0, -2.0f});
    Prim(w, &output, "Pallet", MeshKind::Cube, {0, 0.06f, 0}, {1.3f, 0.12f, 1.1f}, palette::kWood);
    auto& collector = Group(w, &output, "Stack", {-0.2f, 0.12f - 0.42f, -0.2f});
    auto& stacker = output.AddComponent<game::Stacker>();
    stacker.collector = eng::Ref<eng::Transform>(collector.transform());
    stacker.tempCollector = stacker.collector;
    stacker.receiveTime = 0.3f;
    stacker.maxCountOf_Row = 2;
    stacker.maxCountOf_Col = 2;
    stacker.distanceEachBox = 0.42f;
    stacker.distance_Y = 0.17f;
    stacker.xDir = stacker.yDir = stacker.zDir = 1;
    stacker.scaleValue = eng::Vec3(1);
    exchange.stacker = eng::Ref<game::Stacker>(stacker);

    auto& sparkle =
        Group(w, &building, "ReceiveParticle", {0, 1.4f, -1.0f}).AddComponent<eng::ParticleSystem>();
    sparkle.playOnAwake = false;
    sparkle.burstCount = 8;
    sparkle.rate = 0;
    sparkle.duration = 0.2f;
    sparkle.lifetime = 0.45f;
    sparkle.startSpeed = 2.0f;
    sparkle.spreadAngle = 60.0f;
    sparkle.startColor = palette::kMarking;
    exchange.onMaterialReceiveParticle = eng::Ref<eng::ParticleSystem>(sparkle);

    // The price board over the counter: one entry per good, made from a template at start.
    auto& board = Group(w, &building, "PriceBoard", {0, 2.8f, -1.4f});
    auto& canvas = board.AddComponent<eng::Canvas>();
    canvas.renderMode = eng::Canvas::RenderMode::WorldSpace;
    canvas.worldSize = {2.4f, 0.8f};
    UiImage(w, board, "Back", "rounded", colors::kPlate);
    auto& entries = w.CreateObject("Entries", &board);
    UiFill(entries);
    board.SetActive(false);
    exchange.havePriceBox = true;
    exchange.pricesBoxObj = eng::Ref<eng::Object>(board);
    exchange.priceBoxCollector = eng::Ref<eng::Transform>(entries.transform());
    auto& entry = Template(w, "PriceBoxEntry");
    UiFill(entry);
    auto& price = entry.AddComponent<game::PriceBox>();
    auto& icon = w.CreateObject("Icon", &entry);
    UiBox(icon, {0.5f, 0.5f}, {-0.75f, 0}, {0.55f, 0.55f});
    auto& iconImage = UiPicture(icon, "box", palette::kWood);
    price.iconImg = eng::Ref<eng::Image>(iconImage);
    const int worth = gm && !gm->resourcesManager.resourcesList.empty()
                          ? gm->resourcesManager.resourcesList[0].perResourcePrice
                          : 0;
    price.priceTxt = eng::Ref<eng::Text>(UiLabel(w, entry, "Price", {0.5f, 0.5f}, {0.25f, 0}, {1.6f, 0.6f},
                                                 0.42f, "= " + std::to_string(worth)));
    auto& cash = w.CreateObject("Cash", &entry);
    UiBox(cash, {0.5f, 0.5f}, {0.85f, 0}, {0.5f, 0.5f});
    UiPicture(cash, "cash", palette::kMoney);
    exchange.priceBoxPrefab = eng::Ref<eng::Object>(entry);

    auto& goodsPad = StationPad(w, building, "ExchangePad", {-1.0f, 0, -3.0f}, palette::kOrange, "GOODS", 0);
    goodsPad.actionAfter_EnterOnTrigger.Add(exchange, &game::GoodsExchange::StartExchanging);
    goodsPad.actionAfter_CancelPreparingTrigger.Add(exchange, &game::GoodsExchange::StopExchanging);
    goodsPad.actionAfter_LeaveTrigger.Add(exchange, &game::GoodsExchange::StopExchanging);
    auto& moneyPad = StationPad(w, building, "MoneyPad", {1.1f, 0, -3.5f}, palette::kMoney, "CASH", 0.3f);
    moneyPad.actionAfter_StopOnTrigger.Add(exchange, &game::GoodsExchange::StartMoneyPickUp);
}

// The contraband exchange: boxes carried in the hands go in at its drop spot and pay into its pile.
game::ContrabandExchange& BuildContrabandExchange(eng::World& w, eng::Object& building,
                                                  game::GameManager* gm) {
    Booth(w, building, {3.0f, 2.0f, 2.4f}, palette::kRed, palette::kDark);
    auto& spot = Group(w, &building, "DropSpot", {-0.9f, 0, -3.0f});
    Pad(w, spot, lanecolors::kContraband, "BOXES");
    auto& exchange = spot.AddComponent<game::ContrabandExchange>();
    if (gm) exchange.game = eng::Ref<game::GameManager>(*gm);
    exchange.jumpPower = 1.2f;
    exchange.collectInterval = 0.3f;
    exchange.moneyPile = eng::Ref<game::MoneyPile>(
        BuildMoneyPile(w, &building, "ContrabandExchangePile", {1.1f, 0.05f, -2.6f}, 4));
    return exchange;
}

// One button of the upgrade panel: icon at the left, the upgrade's name and level, the next price.
eng::Object& UpgradeButtonTemplate(eng::World& w) {
    auto& button = Template(w, "UpgradeButton");
    UiBox(button, {0.5f, 0.5f}, {0, 0}, {440, 104});
    auto& btn = button.AddComponent<game::UpgradeBtn>();
    auto& face = w.CreateObject("Face", &button);
    UiFill(face);
    auto& bg = UiPicture(face, "rounded");
    btn.bgImg = eng::Ref<eng::Image>(bg);
    btn.normalColor = {0.22f, 0.52f, 0.95f, 1};
    btn.pointerDownColor = {0.16f, 0.40f, 0.78f, 1};
    btn.disableColor = {0.42f, 0.44f, 0.50f, 1};
    bg.color = btn.normalColor;
    btn.upgradeBtnTransform = eng::Ref<eng::Transform>(face.transform());
    auto& holder = w.CreateObject("IconHolder", &face);
    UiBox(holder, {0, 0.5f}, {56, 0}, {72, 72});
    btn.iconHolder = eng::Ref<eng::Transform>(holder.transform());
    auto& name = UiLabel(w, face, "Name", {0, 0.5f}, {190, 18}, {200, 44}, 32, "");
    name.align = eng::TextAlign::Left;
    btn.upgradeStatusTxt = eng::Ref<eng::Text>(name);
    auto& level = UiLabel(w, face, "Level", {0, 0.5f}, {178, -22}, {200, 36}, 26, "", {1, 1, 1, 0.8f});
    level.align = eng::TextAlign::Left;
    btn.lvlTxt = eng::Ref<eng::Text>(level);
    auto& cash = w.CreateObject("Cash", &face);
    UiBox(cash, {1, 0.5f}, {-150, 0}, {44, 44});
    UiPicture(cash, "cash", palette::kMoney);
    btn.priceTxt = eng::Ref<eng::Text>(UiLabel(w, face, "Price", {1, 0.5f}, {-72, 0}, {110, 50}, 34, ""));
    auto& press = button.AddComponent<eng::Button>();
    press.onPointerDown.Add(btn, &game::UpgradeBtn::OnPointerDown);
    press.onPointerUp.Add(btn, &game::UpgradeBtn::OnPointerUp);
    press.onClick.Add(btn, &game::UpgradeBtn::OnClickUpgrade);
    return button;
}

// An upgrade's icon for its button.
eng::Object& UpgradeIcon(eng::World& w, const std::string& name, const std::string& sprite,
                         const Vec4& color) {
    auto& icon = Template(w, name);
    UiFill(icon);
    UiPicture(icon, sprite, color);
    return icon;
}

// The upgrade panel on the in-game screen, hidden until the station's pad opens it; it pops in, and its
// leave plays for a moment before it hides.
game::UpgradePanel& BuildUpgradePanel(GameSceneContext& ctx) {
    eng::World& w = ctx.world;
    eng::Object* parent = ctx.panel ? &ctx.panel->gameObject() : ctx.canvas;
    auto& root = w.CreateObject("UpgradePanel", parent);
    UiFill(root);
    auto& panel = root.AddComponent<game::UpgradePanel>();
    auto& animator = root.AddComponent<eng::Animator>();
    animator.AddParameter("Leave", eng::Animator::Kind::Trigger);
    animator.AddState("Open", 1.0f, true);
    animator.AddState("Leave", 0.2f, false);
    animator.AddTransition(eng::Animator::kAnyState, "Leave", {eng::AnimatorCondition::Trigger("Leave")});
    animator.AddEventNormalized("Leave", 1.0f, game::UpgradePanel::kHideEvent);
    panel.upgradePanelAnimator = eng::Ref<eng::Animator>(animator);

    auto& window = w.CreateObject("Window", &root);
    auto& rect = UiBox(window, {0.5f, 0}, {0, 40}, {480, 470});
    rect.pivot = {0.5f, 0};
    auto& plate = UiPicture(window, "rounded", {0.10f, 0.12f, 0.20f, 0.85f});
    plate.raycastTarget = true;  // a tap on the panel does not walk the player
    panel.window = eng::Ref<eng::Transform>(window.transform());
    UiLabel(w, window, "Title", {0.5f, 1}, {0, -40}, {440, 50}, 40, "UPGRADES", palette::kMarking);
    auto& buttons = w.CreateObject("Buttons", &window);
    auto& buttonsRect = UiBox(buttons, {0.5f, 1}, {0, -80}, {440, 370});
    buttonsRect.pivot = {0.5f, 1};
    auto& layout = buttons.AddComponent<eng::LayoutGroup>();
    layout.spacing = 14;
    layout.childAlignment = eng::LayoutGroup::Alignment::UpperCenter;
    panel.upgradeBtnsCollector = eng::Ref<eng::Transform>(buttons.transform());
    panel.upgradeBtnPrefab = eng::Ref<eng::Object>(UpgradeButtonTemplate(w));
    root.SetActive(false);

    if (game::GameManager* gm = ctx.gameManager) {
        const std::pair<const char*, Vec4> icons[] = {
            {"arrow", palette::kMarking}, {"ring", lanecolors::kScanBlue}, {"coin", palette::kMarking}};
        for (std::size_t i = 0; i < gm->upgradeStats.size() && i < std::size(icons); ++i)
            gm->upgradeStats[i].upgradeIconPrefab = eng::Ref<eng::Object>(
                UpgradeIcon(w, gm->upgradeStats[i].name + "Icon", icons[i].first, icons[i].second));
    }
    return panel;
}

// The upgrade station: a kiosk whose pad opens the upgrade panel after a moment and closes it on leaving.
void BuildUpgradeStation(GameSceneContext& ctx, eng::Object& building) {
    eng::World& w = ctx.world;
    Booth(w, building, {3.0f, 2.0f, 2.4f}, palette::kPolice, colors::kRoof);
    auto& station = building.AddComponent<game::UpgradeBuilding>();
    station.upgradePanel = eng::Ref<game::UpgradePanel>(BuildUpgradePanel(ctx));
    auto& pad = StationPad(w, building, "UpgradePad", {0, 0, -2.6f}, palette::kMarking, "UPGRADE", 0.4f);
    pad.actionAfter_StopOnTrigger.Add(station, &game::UpgradeBuilding::ShowUpgradePanel);
    pad.actionAfter_LeaveTrigger.Add(station, &game::UpgradeBuilding::HideUpgradePanel);
    ctx.tutorialTargets.upgradePad = &pad.gameObject();
}

// A site that a later builder fills: a hidden group with its bare ground, shown when its construction is
// paid.
eng::Object& Site(eng::World& w, const std::string& name, const Vec3& plotAt, const Vec3& plotSize,
                  const Vec4& color) {
    auto& site = Group(w, nullptr, name);
    Prim(w, &site, "Plot", MeshKind::Cube, plotAt + Vec3(0, plotSize.y * 0.5f - 0.02f, 0), plotSize, color);
    site.SetActive(false);
    return site;
}

// A downward hint arrow over a spot; hidden until the tutorial shows it.
eng::Object& PointingHand(eng::World& w, const Vec3& over) {
    auto& hand = Group(w, nullptr, "PointingHand", over + Vec3(0, 2.6f, 0));
    Prim(w, &hand, "Tip", MeshKind::Cone, {0, 0, 0}, {0.6f, 0.7f, 0.6f}, colors::kHand, {180, 0, 0});
    Prim(w, &hand, "Shaft", MeshKind::Cube, {0, 0.65f, 0}, {0.22f, 0.6f, 0.22f}, colors::kHand);
    hand.SetActive(false);
    return hand;
}

}  // namespace

void BuildEconomy(GameSceneContext& ctx) {
    eng::World& w = ctx.world;
    game::GameManager* gm = ctx.gameManager;
    // The bundles that fly into constructions and out of the goods exchange look like the lanes' own.
    for (eng::Object* root : w.roots())
        if (auto* controller = root->GetComponent<game::GameController>(); controller && gm)
            controller->moneyBoxPrefab = gm->moneyPrefab;

    // Step 1: the first lane starts without its scanner station; the starting cash pays for it. The pad
    // stands where the scanner's own pad will be, so the player is ready to scan when it is built.
    eng::Object* scanner = w.FindObject("CarLane1") ? w.FindObject("CarLane1")->Find("Scanner") : nullptr;
    const Vec3 scanPad(layout::kCarLane1X - 3.0f, 0, layout::kScannerZ);
    if (scanner) {
        scanner->SetActive(false);
        ctx.tutorialTargets.scannerPlate =
            &ConstructionPad(
                 w, nullptr,
                 {progression::kScannerStation, scanPad, "SCANNER", {5.4f, 3.8f, 1.6f}, {3.0f, 0, 1.85f}},
                 *scanner)
                 .gameObject();
    }

    // The exchange area appears when the first confiscated goods are collected (or at start once that
    // happened). Its first pad builds the contraband exchange, which opens the rest of the checkpoint.
    auto& exchangeArea = Group(w, nullptr, "ExchangeArea");
    exchangeArea.SetActive(false);
    if (gm) gm->exchangeBuilding = eng::Ref<eng::Object>(exchangeArea);
    auto& contraband = Building(w, &exchangeArea, "ContrabandExchange", layout::kContrabandExchange);
    const game::ContrabandExchange& contrabandExchange = BuildContrabandExchange(w, contraband, gm);
    ctx.tutorialTargets.contrabandDropSpot = &contrabandExchange.gameObject();
    ctx.tutorialTargets.contrabandExchangePile = &contrabandExchange.moneyPile->gameObject();
    auto& contrabandPad = ConstructionPad(w, &exchangeArea,
                                          {progression::kContrabandExchange,
                                           layout::kContrabandExchange,
                                           "CONTRABAND\nEXCHANGE",
                                           {3.4f, 2.3f, 2.8f},
                                           {0, 0, 0},
                                           true,
                                           {-1.0f, 0, -3.2f}},
                                          contraband);
    ctx.tutorialTargets.contrabandExchangePlate = &contrabandPad.gameObject();

    auto& goods = Building(w, &exchangeArea, "GoodsExchange", layout::kGoodsExchange);
    BuildGoodsExchange(w, goods, gm,
                       ctx.player ? ctx.player->GetComponent<game::PlayerController>() : nullptr);
    auto& goodsPad = ConstructionPad(w, &exchangeArea,
                                     {progression::kGoodsExchange,
                                      layout::kGoodsExchange,
                                      "GOODS\nEXCHANGE",
                                      {3.4f, 2.3f, 2.8f},
                                      {0, 0, 0},
                                      true,
                                      {-1.0f, 0, -3.2f}},
                                     goods);
    Root(goodsPad.gameObject()).SetActive(false);

    // Step 13 builds the upgrade station; the hint over it leads to the first upgrade.
    auto& station = Building(w, nullptr, "UpgradeStation", layout::kUpgradeStation);
    BuildUpgradeStation(ctx, station);
    auto& stationPad = ConstructionPad(w, nullptr,
                                       {progression::kUpgradeStation,
                                        layout::kUpgradeStation,
                                        "UPGRADES",
                                        {3.4f, 2.4f, 2.8f},
                                        {0, 0, 0},
                                        true,
                                        {0, 0, -2.6f}},
                                       station);
    Root(stationPad.gameObject()).SetActive(false);
    ctx.tutorialTargets.upgradeStationPlate = &stationPad.gameObject();
    if (gm)
        gm->pointingHand =
            eng::Ref<eng::Object>(PointingHand(w, layout::kUpgradeStation + Vec3(0, 0, -2.6f)));
    // The goods exchange waits for the upgrade station: while the tutorial asks for the station, no other
    // plate may take the money it needs.
    contrabandPad.unhideObjectsListAfterBuilt = {eng::Ref<eng::Object>(Root(stationPad.gameObject()))};
    stationPad.unhideObjectsListAfterBuilt = {eng::Ref<eng::Object>(Root(goodsPad.gameObject()))};

    // The areas later builders fill, each shown by its construction.
    auto& shipSite = Site(w, "ShipLane", {layout::kQuayX, 0, 5}, {4.0f, 0.1f, 50.0f}, colors::kQuay);
    auto& trainSite =
        Site(w, "TrainLane", {layout::kTrackX - 1.5f, 0, 5}, {7.0f, 0.08f, 70.0f}, colors::kGravel);
    auto& donutSite = Site(w, "DonutShop", layout::kDonutShop, {4.0f, 0.08f, 3.6f}, colors::kPlot);
    ctx.shipLaneSite = &shipSite;
    ctx.trainLaneSite = &trainSite;
    ctx.donutShopSite = &donutSite;

    // More car lanes west of the first, each hidden under its site until built (the police zone builder gives
    // each a zone of its own there).
    auto& lane2Site = Group(w, nullptr, "CarLane2Site");
    auto& lane3Site = Group(w, nullptr, "CarLane3Site");
    BuildCarLane(ctx, {"CarLane2", layout::kCarLane2X, 2, &lane2Site});
    BuildCarLane(ctx, {"CarLane3", layout::kCarLane3X, 2, &lane3Site});
    lane2Site.SetActive(false);
    lane3Site.SetActive(false);

    struct Step {
        PadPlan pad;
        eng::Object* builds;
    };
    const Step steps[] = {
        {{progression::kCarLane2, {layout::kCarLane2X - 3.0f, 0, layout::kScannerZ}, "CAR LANE 2"},
         &lane2Site},
        {{progression::kDonutShop,
          layout::kDonutShop,
          "DONUT SHOP",
          {3.6f, 2.6f, 3.2f},
          {0, 0, 0},
          true,
          {0, 0, -3.2f}},
         &donutSite},
        {{progression::kCarLane3, {layout::kCarLane3X - 3.0f, 0, layout::kScannerZ}, "CAR LANE 3"},
         &lane3Site},
        {{progression::kShipLane, {layout::kQuayX, 0, -10.0f}, "SHIP LANE"}, &shipSite},
        {{progression::kTrainLane, {layout::kPlatformX, 0, -10.0f}, "TRAIN LANE"}, &trainSite},
    };
    std::vector<game::Construction*> pads;
    for (const Step& step : steps) {
        pads.push_back(&ConstructionPad(w, nullptr, step.pad, *step.builds));
        Root(pads.back()->gameObject()).SetActive(false);
    }
    auto opens = [&](game::Construction& by, std::initializer_list<int> next) {
        for (int i : next)
            by.unhideObjectsListAfterBuilt.emplace_back(
                Root(pads[static_cast<std::size_t>(i)]->gameObject()));
    };
    opens(stationPad, {0});   // the upgrade station opens the goods exchange and the second lane,
    opens(*pads[0], {1, 2});  // which opens the donut shop and the third lane,
    opens(*pads[2], {3});     // which opens the ship lane,
    opens(*pads[3], {4});     // which opens the train lane.
}

}  // namespace scenes
