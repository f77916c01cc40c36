#pragma once
// The game scene (build index 1) and the splash scene (index 0), composed from per-area builders.
#include <string>

#include "engine/core/World.h"
#include "scenes/Layout.h"

namespace eng {
class VirtualCamera;
}  // namespace eng

namespace game {
class GameManager;
class UIController;
class InGamePanel;
class Customs;
}  // namespace game

namespace scenes {

inline constexpr int kSplashSceneIndex = 0;
inline constexpr int kGameSceneIndex = 1;
inline constexpr int kShowcase1Index = 2;  // "CPI 1"
inline constexpr int kShowcase2Index = 3;  // "CPI 2"
// The layer of walkable ground: the player's ground and forward checks look only at it.
inline constexpr int kGroundLayer = 8;

// What the tutorial's steps point at, handed over by the builders that make them (the tutorial is built
// last), so that no step looks for its target by name.
struct TutorialTargets {
    game::Customs* firstLane = nullptr;              // its pads, barrier, fee pile and police zone
    eng::Object* scannerPlate = nullptr;             // the construction pad of the first lane's scanner
    eng::Object* contrabandExchangePlate = nullptr;  // its construction pad
    eng::Object* contrabandDropSpot = nullptr;       // where the seized boxes are handed in
    eng::Object* contrabandExchangePile = nullptr;   // where the exchange pays
    eng::Object* upgradeStationPlate = nullptr;      // its construction pad
    eng::Object* upgradePad = nullptr;               // opens the upgrade panel
    eng::VirtualCamera* gameplayCamera = nullptr;    // the camera that follows the player
};

// What the area builders share while the scene is put together.
struct GameSceneContext {
    eng::World& world;
    game::GameManager* gameManager = nullptr;
    game::UIController* ui = nullptr;
    game::InGamePanel* panel = nullptr;
    eng::Object* canvas = nullptr;       // the screen-space canvas of the in-game panel
    eng::Object* environment = nullptr;  // static ground, roads and buildings
    eng::Object* player = nullptr;
    eng::Object* mainCamera = nullptr;
    // Sites that constructions reveal when they are built. An area builder puts its content under its site,
    // hidden until the construction is built, or at the top level while nothing builds it.
    eng::Object* shipLaneSite = nullptr;
    eng::Object* trainLaneSite = nullptr;
    eng::Object* donutShopSite = nullptr;
    TutorialTargets tutorialTargets = {};
};

void RegisterScenes(eng::World& world);
void BuildGameScene(eng::World& world);
void BuildSplashScene(eng::World& world);
void BuildShowcaseScene1(eng::World& world);  // the scanner repaired, the bridge built
void BuildShowcaseScene2(eng::World& world);  // a car that may pass, or not

// Area builders, each in its own file.
void BuildCore(GameSceneContext& ctx);      // managers, the in-game panel, the main camera
void BuildFeedback(GameSceneContext& ctx);  // the sound, vibration and effect tables (right after the core)
void BuildSettings(GameSceneContext& ctx);  // the settings gear and its toggles on the in-game panel
void BuildDiagnostics(GameSceneContext& ctx);  // the frame-rate label and the on-screen log (developer aids)
void BuildEnvironment(GameSceneContext& ctx);  // the checkpoint ground and its edges
void BuildPlayer(GameSceneContext& ctx);       // the player, its walkable ground, goods and a money pile
void BuildCarLane(GameSceneContext& ctx);      // the first car lane with its scanner, barrier and pile
// A car lane named `name` (its saved pile and analytics keys come from the name) at world x `x`.
struct CarLaneSpec {
    std::string name = "CarLane1";
    float x = layout::kCarLane1X;
    int customLevel = 1;
    eng::Object* parent = nullptr;  // a site standing at the origin, or the top level
};
game::Customs& BuildCarLane(GameSceneContext& ctx, const CarLaneSpec& spec);
void BuildEconomy(GameSceneContext& ctx);  // constructions and what they build (after the first lane: its
                                           // scanner is the first; before the builders that fill its sites)
void BuildShipLane(
    GameSceneContext& ctx);  // the canal and, under its site, the ship lane (after the police zone)
void BuildPoliceZone(
    GameSceneContext& ctx);  // the lane's police zone, the police car, prisoners (after the lane)
// The train lane with its track, platform and train template, under the train lane's site (after the
// economy).
void BuildTrainLane(GameSceneContext& ctx);
void BuildCameras(GameSceneContext& ctx);  // gameplay cameras, the brain, transition slots (after the player)
void BuildStaff(GameSceneContext& ctx);    // assistants, hiring spots, seats, donut shop, the boss
void BuildTutorial(GameSceneContext& ctx);  // the starting cash, the step points and their hints (last)

}  // namespace scenes
