// The first-run tutorial in the game scene: the starting cash on the plaza, one point for every step at the
// spot where that step is done, and for each step a banner on the in-game panel that says what to do.
//
// The points stand under one group that is always active, wherever their target is: a step's point is looked
// up the moment the step before it completes, often before that step's own building has appeared.
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameManager.h"
#include "game/core/InGamePanel.h"
#include "game/core/SaveSystemManager.h"
#include "game/core/SavedKeys.h"
#include "game/customs/Customs.h"
#include "game/customs/SchlagTrigger.h"
#include "game/player/MoneyPile.h"
#include "game/police/PoliceZoneTrigger.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialDetour.h"
#include "game/tutorial/TutorialEdgeMarker.h"
#include "game/tutorial/TutorialFarewell.h"
#include "game/tutorial/TutorialFraming.h"
#include "game/tutorial/TutorialMoney.h"
#include "game/tutorial/TutorialPoint.h"
#include "scenes/GameScene.h"
#include "scenes/Layout.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

using eng::MeshKind;

constexpr Vec3 kStartingCash{-2.2f, 0.05f, 0.6f};  // between the player's start and the first lane
constexpr Vec4 kBannerPlate{0.06f, 0.07f, 0.12f, 0.86f};
constexpr Vec4 kBannerText{1.0f, 0.93f, 0.35f, 1};

// The starting cash: a small stack of bundles that anything walking into picks up.
eng::Object& StartingCash(eng::World& w) {
    auto& cash = Group(w, nullptr, "StartingCash", kStartingCash);
    auto& volume = cash.AddComponent<eng::BoxCollider>();
    volume.center = {0, 0.5f, 0};
    volume.size = {1.2f, 1, 1.2f};
    volume.SetIsTrigger(true);
    cash.AddComponent<game::TutorialMoney>();
    for (int i = 0; i < 5; ++i)
        Prim(w, &cash, "Bundle", MeshKind::Cube, {0.06f * static_cast<float>(i % 2), 0.12f + 0.2f * i, 0},
             {0.85f, 0.18f, 0.46f}, palette::kMoney, {0, 20.0f * static_cast<float>(i), 0});
    return cash;
}

// What a step asks for, at the top of the screen in large letters; shown only while the step is active.
eng::Object& Banner(eng::World& w, eng::Object& panel, game::TutorialStep step, const std::string& text) {
    auto& banner = w.CreateObject("TutorialHint" + std::to_string(game::Index(step)), &panel);
    UiBox(banner, {0.5f, 1}, {0, -104}, {510, 96}, {0.5f, 1});
    UiPicture(banner, "rounded", kBannerPlate);
    auto& labelObject = w.CreateObject("Text", &banner);
    UiFill(labelObject);
    UiText(labelObject, text, 34, kBannerText);
    banner.SetActive(false);
    return banner;
}

// The arrow at the screen's edge toward a step's spot out of view; hidden until needed.
eng::Object& EdgeMarker(eng::World& w, eng::Object& panel) {
    auto& marker = w.CreateObject("TutorialEdgeMarker", &panel);
    auto& rect = marker.AddComponent<eng::UiRect>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.sizeDelta = {64, 64};
    auto& arrow = marker.AddComponent<eng::Image>();
    arrow.sprite = "arrow";
    arrow.color = kBannerText;
    marker.SetActive(false);
    return marker;
}

struct Step {
    game::TutorialStep step;
    const char* name;  // the point's object name, reported to analytics with the step
    const char* hint;
    eng::Object* target;
    Vec3 fallback{0};           // where the step is done, while its target is not in the scene
    bool onlyByTarget = false;  // only the target's own action completes the step (a plate, a pile)
};

// Whether a pile holds money after a restart: what was saved for it, since a pile in a building that opens
// at start loads its money after the tutorial has looked.
bool Holds(const eng::Object* pile) {
    const auto* money = pile ? pile->GetComponent<game::MoneyPile>() : nullptr;
    return money && (money->moneyInStack > 0 ||
                     game::SaveSystemManager::LoadField(game::SavedKeys::MoneyPile(pile->name()), 0) > 0);
}

// What a restarted game finds of each step: a step about the car at the scanner or the boxes from a search
// starts again from the scan that brings them, since vehicles and carried goods are not saved; a step that
// collects a pile does too when the pile is empty. (A building step whose building stands is done at once.)
void RestartChecks(const std::vector<game::TutorialPoint*>& points, game::Customs& lane,
                   eng::Object* exchangePile) {
    using game::TutorialStep;
    auto point = [&](TutorialStep step) { return points[static_cast<std::size_t>(game::Index(step))]; };
    for (TutorialStep step :
         {TutorialStep::AcceptFirstCar, TutorialStep::OpenBarrier, TutorialStep::CollectFee})
        point(step)->restartFrom = game::Index(TutorialStep::ScanFirstCar);
    for (TutorialStep step :
         {TutorialStep::RejectSecondCar, TutorialStep::SearchCar, TutorialStep::TakeContraband,
          TutorialStep::BuildExchange, TutorialStep::SellContraband, TutorialStep::CollectExchangeCash})
        point(step)->restartFrom = game::Index(TutorialStep::ScanSecondCar);
    auto pileHolds = [](eng::Object* pile) {
        return [pile = eng::Ref<eng::Object>(pile)] { return Holds(pile.get()); };
    };
    point(TutorialStep::CollectFee)->restored =
        pileHolds(lane.moneyPile ? &lane.moneyPile->gameObject() : nullptr);
    point(TutorialStep::CollectExchangeCash)->restored = pileHolds(exchangePile);
}

}  // namespace

void BuildTutorial(GameSceneContext& ctx) {
    using game::TutorialStep;
    eng::World& w = ctx.world;
    const TutorialTargets& targets = ctx.tutorialTargets;
    game::Customs* lane = targets.firstLane;
    if (!lane || !ctx.panel) return;

    auto& tutorialObject = w.CreateObject("TutorialController");
    tutorialObject.AddComponent<game::TutorialController>();
    eng::Object& cash = StartingCash(w);

    eng::Object* scanPad = lane->scannerTriggerPoint.get();
    auto* search = lane->policeZoneTrigger
                       ? lane->policeZoneTrigger->GetComponentInChildren<game::PoliceZoneTrigger>()
                       : nullptr;
    eng::Object* ring = search ? &search->gameObject() : nullptr;
    eng::Object* collect = lane->policeZoneCollector ? &lane->policeZoneCollector->object() : nullptr;
    eng::Object* scannerBuild = targets.scannerPlate;
    const std::vector<Step> steps = {
        {TutorialStep::PickUpCash, "PickUpCash", "Pick up the cash", &cash},
        {TutorialStep::BuildScanner,
         "BuildScanner",
         "Stand on the pad\nto build the scanner",
         scannerBuild ? scannerBuild : scanPad,
         {},
         scannerBuild != nullptr},
        {TutorialStep::ScanFirstCar, "ScanFirstCar", "Stand on the pad to scan,\nthen press YES", scanPad},
        {TutorialStep::AcceptFirstCar, "AcceptFirstCar", "Press YES", scanPad},
        {TutorialStep::OpenBarrier, "OpenBarrier", "Stand on the pad\nto open the barrier",
         &lane->schlagTrigger->gameObject()},
        {TutorialStep::CollectFee,
         "CollectFee",
         "Collect your money",
         &lane->moneyPile->gameObject(),
         {},
         true},
        {TutorialStep::ScanSecondCar, "ScanSecondCar", "Scan the next car,\nthen press NO", scanPad},
        {TutorialStep::RejectSecondCar, "RejectSecondCar", "Press NO", scanPad},
        {TutorialStep::SearchCar, "SearchCar", "Stand in the ring\nto search the car", ring},
        {TutorialStep::TakeContraband, "TakeContraband", "Pick up the seized boxes", collect},
        {TutorialStep::BuildExchange,
         "BuildExchange",
         "Stand on the pad\nto build the exchange",
         targets.contrabandExchangePlate,
         {},
         true},
        {TutorialStep::SellContraband, "SellContraband", "Bring the boxes\nto the exchange",
         targets.contrabandDropSpot, layout::kContrabandExchange},
        {TutorialStep::CollectExchangeCash, "CollectExchangeCash", "Collect your money",
         targets.contrabandExchangePile, layout::kContrabandExchange + Vec3(3, 0, 0), true},
        {TutorialStep::BuildUpgrades,
         "BuildUpgrades",
         "Stand on the pad to build\nthe upgrade station",
         targets.upgradeStationPlate,
         {},
         true},
        {TutorialStep::BuySpeed, "BuySpeed", "Stand on the pad, then buy\nSPEED: it is free!",
         targets.upgradePad, layout::kUpgradeStation},
    };

    auto& points = Group(w, nullptr, "TutorialPoints");
    eng::Object& panel = ctx.panel->gameObject();
    std::vector<game::TutorialPoint*> made;
    for (const Step& s : steps) {
        if (game::Index(s.step) != static_cast<int>(made.size()))
            eng::Debug::LogError("Tutorial: step " + std::string(s.name) + " is out of order");
        if (!s.target)
            eng::Debug::LogWarning("Tutorial: no target was handed over for step " + std::string(s.name));
        const Vec3 at = s.target ? s.target->transform().position() : s.fallback;
        auto& point = Group(w, &points, s.name, at).AddComponent<game::TutorialPoint>();
        point.tutorialPointIndex = game::Index(s.step);
        point.tutorialView = eng::Ref<eng::Object>(Banner(w, panel, s.step, s.hint));
        if (s.onlyByTarget && s.target) point.completedBy = eng::Ref<eng::Object>(*s.target);
        // Done already when the walking speed was bought earlier.
        if (s.step == TutorialStep::BuySpeed && ctx.gameManager)
            point.doneBefore = [gm = eng::Ref<game::GameManager>(*ctx.gameManager)] {
                return gm && !gm->upgradeStats.empty() && gm->upgradeStats[0].upgradeIndex >= 0;
            };
        made.push_back(&point);
        // The boxes must be in the player's hands.
        if (s.step == TutorialStep::SellContraband && collect)
            point.gameObject().AddComponent<game::TutorialDetour>().pickUp =
                eng::Ref<eng::Transform>(collect->transform());
    }
    RestartChecks(made, *lane, targets.contrabandExchangePile);

    // The last step done, the tutorial hands over with a line of its own.
    auto& farewell = tutorialObject.AddComponent<game::TutorialFarewell>();
    farewell.view = eng::Ref<eng::Object>(
        Banner(w, panel, TutorialStep::Finished, "Well done! The checkpoint\nis yours now"));

    // Where the step is done stays in view: the camera leads the player toward it, and while it is off the
    // screen or under the banner an arrow on the edge shows the way.
    if (targets.gameplayCamera)
        tutorialObject.AddComponent<game::TutorialFraming>().gameplayCamera =
            eng::Ref<eng::VirtualCamera>(*targets.gameplayCamera);
    tutorialObject.AddComponent<game::TutorialEdgeMarker>().marker =
        eng::Ref<eng::Object>(EdgeMarker(w, panel));
}

}  // namespace scenes
