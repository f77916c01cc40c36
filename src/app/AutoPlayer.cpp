#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/camera/Camera.h"
#include "engine/core/Debug.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTree.h"
#include "game/core/GameManager.h"
#include "game/customs/Car.h"
#include "game/customs/CarItem.h"
#include "game/customs/Customs.h"
#include "game/customs/RepairTrigger.h"
#include "game/customs/Scanner.h"
#include "game/customs/ScannerTrigger.h"
#include "game/customs/SchlagTrigger.h"
#include "game/economy/Construction.h"
#include "game/economy/ContrabandExchange.h"
#include "game/economy/DonutShop.h"
#include "game/economy/GoodsExchange.h"
#include "game/economy/UpgradeBtn.h"
#include "game/economy/UpgradeBuilding.h"
#include "game/economy/UpgradePanel.h"
#include "game/player/Indicator.h"
#include "game/player/MoneyPile.h"
#include "game/player/PlayerController.h"
#include "game/player/Resource.h"
#include "game/player/Stacker.h"
#include "game/player/TriggerPoint.h"
#include "game/police/CarPoliceTrigger.h"
#include "game/police/PoliceZoneCollect.h"
#include "game/police/PoliceZoneTrigger.h"
#include "game/staff/Assistant.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialMoney.h"
#include "game/vessels/Konteineri.h"
#include "game/vessels/Passenger.h"
#include "game/vessels/Ship.h"
#include "game/vessels/Train.h"
#include "game/vessels/Wagon.h"
#include "game/vessels/WagonEnter.h"
#include "game/vessels/WagonTrigger.h"

namespace app {
namespace {

constexpr double kThinkInterval = 0.25;  // seconds between looks at the world for a better goal
constexpr double kGiveUpAfter = 5.0;     // seconds without coming nearer before a walk is dropped
constexpr float kProgressStep = 0.5f;    // metres nearer that count as progress
constexpr float kArrived = 0.3f;         // metres from a spot that count as standing on it
constexpr double kPathAge = 0.5;         // seconds a path is followed before it is asked for again
constexpr float kThroughDoor = 0.45f;    // metres from a doorway's side that count as passing it

// Where a pad or pile acts: the middle of its trigger volume, on the ground.
eng::Vec3 SpotOf(const eng::Object& o) {
    eng::Vec3 at = o.transform().position();
    if (const auto* collider = o.GetComponent<eng::Collider>(); collider && collider->enabled())
        at = collider->bounds().center();
    at.y = 0;
    return at;
}

// Whether the player stands inside the volume of this collider.
bool Inside(const eng::Collider* volume, const eng::Vec3& p) {
    if (!volume || !volume->enabled()) return false;
    const eng::Bounds b = volume->bounds();
    return p.x >= b.min.x && p.x <= b.max.x && p.z >= b.min.z && p.z <= b.max.z;
}

// Where to stand ashore beside a lane: its scanner pad's spot.
eng::Vec3 Ashore(const game::Customs* lane, const eng::Vec3& fallback) {
    if (lane && lane->scannerTriggerPoint)
        return lane->scannerTriggerPoint->transform().position() + eng::Vec3(-1.5f, 0, 0);
    return fallback;
}

// The way through a vessel's doorway from the side the player is on: a step outside the door and a step
// inside, across the wall the door is in (the vessel's own x axis). Empty when there is no door to go by.
std::vector<eng::Vec3> ThroughDoor(const eng::Transform* vessel, const eng::Vec3& door, bool goingIn) {
    if (!vessel) return {};
    eng::Vec3 across = vessel->right();
    across.y = 0;
    if (glm::length(across) < 1e-4f) return {};
    across = glm::normalize(across);
    const eng::Vec3 centre = vessel->position();
    if (glm::dot(eng::Vec3(door.x - centre.x, 0, door.z - centre.z), across) < 0) across = -across;
    eng::Vec3 outside = door + across * 1.4f, inside = door - across * 1.0f;
    outside.y = inside.y = 0;
    return goingIn ? std::vector<eng::Vec3>{outside, inside} : std::vector<eng::Vec3>{inside, outside};
}

// A ship's door, for walking aboard to a container or ashore again.
std::vector<eng::Vec3> ShipDoorway(const game::Ship* ship, bool goingIn) {
    if (!ship || !ship->shipDoor) return {};
    return ThroughDoor(&ship->transform(), ship->shipDoor->position(), goingIn);
}

// A train's wagon doorway, and its inside volume.
const game::Wagon* FirstWagon(const game::Train* train) {
    return train && !train->wagons.empty() ? train->wagons.front().get() : nullptr;
}
std::vector<eng::Vec3> WagonDoorway(const game::Train* train, bool goingIn) {
    const game::Wagon* wagon = FirstWagon(train);
    if (!wagon || !train->enterCollider) return {};
    return ThroughDoor(&wagon->transform(), train->enterCollider->bounds().center(), goingIn);
}
const eng::Collider* WagonInside(const game::Train* train) {
    const game::Wagon* wagon = FirstWagon(train);
    return wagon && wagon->wagonEnter ? wagon->wagonEnter->gameObject().GetComponent<eng::Collider>()
                                      : nullptr;
}

// A tired assistant takes a donut once it sits at its seat with its volume on.
bool Feedable(const game::Assistant& assistant) {
    return assistant.sphereCollider && assistant.sphereCollider->enabled();
}

// Whether the money buys the next level of some upgrade.
bool AffordsUpgrade(const game::GameManager& gm) {
    for (const game::UpgradeStats& upgrade : gm.upgradeStats) {
        const int next = upgrade.upgradeIndex + 1;
        if (next >= 0 && next < upgrade.levelCount() &&
            upgrade.prices[static_cast<std::size_t>(next)] <= gm.resourcesManager.moneyCount)
            return true;
    }
    return false;
}

// Whether walking into it does anything: a volume that was switched off (a pickup taken) does not.
bool Catches(const eng::Object& o) {
    const auto* collider = o.GetComponent<eng::Collider>();
    return collider && collider->enabled();
}

// What has waited long comes first in the end: a point for every ten seconds it has been wanted without a
// break, up to the priority of a scan that waited four minutes, which yields to nothing but the starting
// cash.
constexpr int kWaitedLongest = 85;
int AfterWaiting(int priority, int waited) {
    return std::max(priority, std::min(kWaitedLongest, priority + waited));
}

float Flat(const eng::Vec3& a, const eng::Vec3& b) {
    return glm::length(eng::Vec2(a.x - b.x, a.z - b.z));
}

// The vehicle being decided on at a lane, as the x-ray shows it: a contraband item in its cargo, or a bomb.
bool RevealsContraband(const game::Customs& lane) {
    const game::Scanner* scanner = lane.scanner.get();
    if (!scanner) return false;
    if (!scanner->vehicle) return false;
    if (const game::Car* car = scanner->CurrentCar())
        if (car->bombProp && car->bombProp->activeInTree()) return true;
    const eng::Object* vehicle = &scanner->vehicle->gameObject();
    std::vector<game::CarItem*> items;
    vehicle->GetComponentsInChildren<game::CarItem>(items, false);
    return std::any_of(items.begin(), items.end(),
                       [](const game::CarItem* item) { return item->GetItemType() == game::ItemType::Bad; });
}

}  // namespace

AutoPlayer::AutoPlayer(std::uint64_t seed) : random_(seed ^ 0x9e3779b97f4a7c15ull) {}

bool AutoPlayer::Blocked(const eng::Object* object, double now) const {
    return std::any_of(blocked_.begin(), blocked_.end(),
                       [&](const auto& b) { return b.first.get() == object && b.second > now; });
}

void AutoPlayer::Block(const eng::Object* object, double now, double seconds) {
    if (!object) return;
    std::erase_if(blocked_,
                  [&](const auto& b) { return !b.first || b.second <= now || b.first.get() == object; });
    blocked_.emplace_back(eng::Ref<eng::Object>(const_cast<eng::Object&>(*object)), now + seconds);
}

std::vector<AutoPlayer::Goal> AutoPlayer::Candidates(eng::World& world) {
    std::vector<Goal> out;
    const auto add = [&](std::string name, eng::Object& o, Act act, int priority, double standFor = 12) {
        Goal g;
        g.name = std::move(name);
        g.object = eng::Ref<eng::Object>(o);
        g.at = SpotOf(o);
        g.act = act;
        g.priority = priority;
        g.standFor = standFor;
        out.push_back(std::move(g));
    };
    const auto* player = game::PlayerController::instance.get();
    const int step = game::TutorialController::ActiveIndex();
    const auto* gm = game::GameManager::instance.get();
    const eng::Transform* prisoners = gm ? gm->prisonerCollect.get() : nullptr;

    // Waits are counted so that no errand keeps the player from another for good: a lane's scan or search,
    // a construction it can pay for, full hands. A wait ends when the thing is no longer wanted.
    const double now = world.time();
    std::vector<std::pair<eng::Ref<eng::Object>, double>> waiting;
    const auto waited = [&](eng::Object& o, int priority) {
        double since = now;
        for (const auto& [w, at] : waitingSince_)
            if (w.get() == &o) since = at;
        waiting.emplace_back(eng::Ref<eng::Object>(o), since);
        return AfterWaiting(priority, static_cast<int>((now - since) / 10.0));
    };

    for (auto* cash : world.FindObjectsOfType<game::TutorialMoney>())
        if (Catches(cash->gameObject())) add("starting cash", cash->gameObject(), Act::Touch, 90);
    if (prisoners && prisoners->childCount() > 0)
        for (auto* pad : world.FindObjectsOfType<game::CarPoliceTrigger>())
            add("hand-over pad", pad->gameObject(), Act::Stand, 80, 20);
    for (auto* pad : world.FindObjectsOfType<game::RepairTrigger>())
        add("repair pad", pad->gameObject(), Act::Stand, 75);
    // A tired assistant gets a donut: fetched from the shop when the hands hold none.
    std::vector<game::Assistant*> tired;
    for (auto* assistant : world.FindObjectsOfType<game::Assistant>())
        if (assistant->imTired && Feedable(*assistant)) tired.push_back(assistant);
    if (!tired.empty() && player) {
        if (player->FindInHandPile("Donut")) {
            for (auto* assistant : tired) add("tired assistant", assistant->gameObject(), Act::Touch, 78);
        } else if (player->HandPileHasRoom()) {
            for (auto* shop : world.FindObjectsOfType<game::DonutShop>())
                add("donut shop", shop->gameObject(), Act::Stand, 77, 8);
        }
    }
    for (auto* pad : world.FindObjectsOfType<game::SchlagTrigger>())
        add("barrier pad", pad->gameObject(), Act::Stand, waited(pad->gameObject(), 72));
    for (auto* ring : world.FindObjectsOfType<game::PoliceZoneTrigger>())
        add("search ring", ring->gameObject(), Act::Stand, waited(ring->gameObject(), 70));
    if (player && player->HandPileHasRoom())
        for (auto* point : world.FindObjectsOfType<game::PoliceZoneCollect>())
            if (point->transform().childCount() > 0)
                add("collect point", point->gameObject(), Act::Touch, 65);
    for (auto* pad : world.FindObjectsOfType<game::ScannerTrigger>())
        add("scanner pad", pad->gameObject(), Act::Stand, waited(pad->gameObject(), 60));

    // Rejected trains and ships are searched where they stand: the wagon's ring, then every bad passenger or
    // container the x-ray exposed; with nobody bad left aboard, stepping off sends the vehicle away.
    for (auto* ring : world.FindObjectsOfType<game::WagonTrigger>())
        add("wagon ring", ring->gameObject(), Act::Stand, waited(ring->gameObject(), 69));
    // From outside, the way to someone or something aboard goes through the door.
    const eng::Vec3 here = player ? player->transform().position() : eng::Vec3(0);
    for (auto* passenger : world.FindObjectsOfType<game::Passenger>())
        if (passenger->exposed && !passenger->caught() &&
            passenger->passengerType == game::PassengerType::Bad && passenger->capsule &&
            passenger->capsule->enabled()) {
            add("bad passenger", passenger->gameObject(), Act::Stand, waited(passenger->gameObject(), 71), 8);
            const game::Train* train = passenger->myTrain.get();
            if (!Inside(WagonInside(train), here)) out.back().via = WagonDoorway(train, true);
        }
    // A marked container's contraband goes into the hands. Full hands first take their contraband to its
    // exchange (below); with nowhere to take it, the container is searched all the same (what does not fit
    // stays aboard), since its ship holds the lane until every marked container is searched.
    // Each keeps its wait while full hands keep the bot away, and the longest wait goes to the exchange.
    std::vector<std::pair<game::Konteineri*, int>> marked;  // with the priority its wait gives it
    int markedLongest = 0;
    for (auto* box : world.FindObjectsOfType<game::Konteineri>())
        if (box->status == game::ContainerStatus::Bad && Catches(box->gameObject()) && box->ship &&
            !box->ship->Leaving()) {
            marked.emplace_back(box, waited(box->gameObject(), 71));
            markedLongest = std::max(markedLongest, marked.back().second);
        }
    const bool handsFull = player && !player->HandPileHasRoom();
    const std::vector<game::ContrabandExchange*> contrabandExchanges =
        player && player->FindInHandPile("Weapon") ? world.FindObjectsOfType<game::ContrabandExchange>()
                                                   : std::vector<game::ContrabandExchange*>{};
    if (player && (!handsFull || contrabandExchanges.empty()))
        for (const auto& [box, priority] : marked) {
            add("bad container", box->gameObject(), Act::Stand, priority, 8);
            const game::Ship* ship = box->ship.get();
            if (!Inside(ship->boxCollider.get(), here)) out.back().via = ShipDoorway(ship, true);
        }
    if (player) {
        for (auto* ship : world.FindObjectsOfType<game::Ship>())
            if (ship->doneSearching && !ship->Leaving() && Inside(ship->boxCollider.get(), here)) {
                add("step ashore", ship->gameObject(), Act::Touch, 73);
                out.back().at = Ashore(ship->myCustom.get(), here);
                out.back().via = ShipDoorway(ship, false);
            }
        for (auto* inside : world.FindObjectsOfType<game::WagonEnter>()) {
            const game::Train* train = inside->train.get();
            if (!train || train->departing() ||
                !Inside(inside->gameObject().GetComponent<eng::Collider>(), here))
                continue;
            std::vector<game::Passenger*> aboard;
            train->gameObject().GetComponentsInChildren<game::Passenger>(aboard, false);
            const bool badLeft = std::any_of(aboard.begin(), aboard.end(), [](const game::Passenger* p) {
                return p->passengerType == game::PassengerType::Bad && !p->caught();
            });
            if (!badLeft) {
                add("step off", inside->gameObject(), Act::Touch, 73);
                out.back().at = Ashore(train->myCustom.get(), here);
                out.back().via = WagonDoorway(train, false);
            }
        }
    }

    // The exchanges: contraband boxes from the hands, goods from the back, and the money the goods made.
    // Full hands take no search's boxes: they are emptied before a construction, in the end before the
    // lanes' errands, and at once while a ship waits on a marked container, as urgently as that container.
    for (game::ContrabandExchange* exchange : contrabandExchanges) {
        int priority = 62;
        if (handsFull)
            priority = std::max(waited(exchange->gameObject(), 66),
                                marked.empty() ? 0 : std::max(74, markedLongest));
        add("contraband exchange", exchange->gameObject(), Act::Stand, priority, 10);
    }
    for (auto* exchange : world.FindObjectsOfType<game::GoodsExchange>()) {
        std::vector<game::TriggerPoint*> pads;
        exchange->gameObject().GetComponentsInChildren<game::TriggerPoint>(pads, false);
        if (pads.empty() || !exchange->stacker) continue;
        // The pad by the output stack hands out the money; the other takes the goods.
        const eng::Vec3 output = exchange->stacker->transform().position();
        std::sort(pads.begin(), pads.end(), [&](const game::TriggerPoint* a, const game::TriggerPoint* b) {
            return Flat(a->transform().position(), output) < Flat(b->transform().position(), output);
        });
        if (exchange->stacker->count() > 0)
            add("exchange money", pads.front()->gameObject(), Act::Stand, 57, 15);
        if (pads.size() > 1 && player && player->stacker && player->stacker->count() > 0)
            add("goods exchange", pads.back()->gameObject(), Act::Stand, 56, 15);
    }
    // An upgrade it can pay for: the station's pad opens the panel. The tutorial's last step asks for one;
    // like a new player, the bot buys none before that step.
    if (gm && AffordsUpgrade(*gm) && step >= game::TutorialController::kFinishedIndex - 1)
        for (auto* station : world.FindObjectsOfType<game::UpgradeBuilding>()) {
            std::vector<game::TriggerPoint*> pads;
            station->gameObject().GetComponentsInChildren<game::TriggerPoint>(pads, false);
            eng::Object& pad = pads.empty() ? station->gameObject() : pads.front()->gameObject();
            add("upgrade station", pad, Act::Stand,
                step == game::TutorialController::kFinishedIndex - 1 ? 66 : 54, 8);
        }
    if (player && player->stacker)
        for (auto* good : world.FindObjectsOfType<game::Resource>())
            if (Catches(good->gameObject()) && !good->transform().IsChildOf(player->transform()) &&
                !good->transform().IsChildOf(player->stacker->transform()))
                add("goods", good->gameObject(), Act::Touch, 52);
    // Money goes into what is left to build; one it can finish comes before the next scan, and in the end
    // before the lanes' errands, so that a far construction is reached even while the lanes keep it busy.
    if (gm && gm->resourcesManager.moneyCount > 0)
        for (auto* site : world.FindObjectsOfType<game::Construction>())
            if (site->unlocked && !site->built()) {
                const bool finishes =
                    gm->resourcesManager.moneyCount >= site->constructionPrice - site->constructionHaveItems;
                add("construction", site->gameObject(), Act::Stand,
                    finishes ? waited(site->gameObject(), 64) : 58, 30);
            }
    if (step < game::TutorialController::kFinishedIndex && player && player->tutorialIndicator &&
        player->tutorialIndicator->target)
        add("tutorial target", player->tutorialIndicator->target->object(), Act::Stand, 55, 10);
    if (step >= 4)
        for (auto* pile : world.FindObjectsOfType<game::MoneyPile>())
            if (pile->enabled() && pile->moneyInStack > 0)
                add("money pile", pile->gameObject(), Act::Touch, 50 + std::min(9, pile->moneyInStack / 100));

    // Aboard, the way to anything ashore goes out through the door: the rail or the wagon's wall stands in
    // a straight walk's way.
    const auto outThrough = [&](const eng::Collider* aboard, const std::vector<eng::Vec3>& doorway) {
        if (!Inside(aboard, here)) return;
        for (Goal& g : out)
            if (g.via.empty() && !Inside(aboard, g.at)) g.via = doorway;
    };
    for (auto* ship : world.FindObjectsOfType<game::Ship>())
        if (!ship->Leaving()) outThrough(ship->boxCollider.get(), ShipDoorway(ship, false));
    for (auto* train : world.FindObjectsOfType<game::Train>())
        if (!train->departing()) outThrough(WagonInside(train), WagonDoorway(train, false));
    waitingSince_ = std::move(waiting);
    return out;
}

bool AutoPlayer::GoalValid(const Goal& goal) const {
    if (goal.act == Act::Wander) return true;
    if (!goal.object || !goal.object->activeInTree()) return false;
    if (goal.name == "starting cash") return Catches(*goal.object);
    if (goal.name == "money pile") {
        const auto* pile = goal.object->GetComponent<game::MoneyPile>();
        return pile && pile->moneyInStack > 0;
    }
    if (goal.name == "hand-over pad") {
        const auto* gm = game::GameManager::instance.get();
        return gm && gm->prisonerCollect && gm->prisonerCollect->childCount() > 0;
    }
    if (goal.name == "collect point") return goal.object->transform().childCount() > 0;
    if (goal.name == "upgrade station") {
        const auto* gm = game::GameManager::instance.get();
        return gm && AffordsUpgrade(*gm);
    }
    if (goal.name == "bad passenger") {
        const auto* passenger = goal.object->GetComponent<game::Passenger>();
        return passenger && !passenger->caught();
    }
    if (goal.name == "bad container" || goal.name == "goods") return Catches(*goal.object);
    if (goal.name == "contraband exchange") {
        const auto* player = game::PlayerController::instance.get();
        return player && player->FindInHandPile("Weapon");
    }
    if (goal.name == "goods exchange") {
        const auto* player = game::PlayerController::instance.get();
        return player && player->stacker && player->stacker->count() > 0;
    }
    if (goal.name == "exchange money") {
        const auto* exchange = goal.object->GetComponentInParent<game::GoodsExchange>();
        return exchange && exchange->stacker && exchange->stacker->count() > 0;
    }
    if (goal.name == "tired assistant") {
        const auto* assistant = goal.object->GetComponent<game::Assistant>();
        return assistant && assistant->imTired && Feedable(*assistant);
    }
    if (goal.name == "donut shop") {
        const auto* player = game::PlayerController::instance.get();
        return player && !player->FindInHandPile("Donut") && player->HandPileHasRoom();
    }
    if (goal.name == "construction") {
        const auto* gm = game::GameManager::instance.get();
        const auto* site = goal.object->GetComponent<game::Construction>();
        return site && !site->built() && gm && gm->resourcesManager.moneyCount > 0;
    }
    return true;
}

void AutoPlayer::Choose(eng::World& world, double now) {
    const auto* player = game::PlayerController::instance.get();
    const eng::Vec3 here = player ? player->transform().position() : eng::Vec3(0);
    const bool keep = hasGoal_ && GoalValid(goal_);
    const Goal* best = nullptr;
    float bestScore = -1e9f;
    std::vector<Goal> candidates = Candidates(world);
    for (const Goal& g : candidates) {
        if (Blocked(g.object.get(), now)) continue;
        // Priority first; among equals the nearer, with a little chance so that ties differ by seed.
        const float score =
            static_cast<float>(g.priority) * 100.0f - Flat(here, g.at) + random_.Range(0.0f, 3.0f);
        if (score > bestScore) {
            bestScore = score;
            best = &g;
        }
    }
    // Standing on a pad or in a ring, it finishes there unless something far more pressing comes up: a
    // ring left half-filled starts again from empty.
    const int finishFirst = keep && goal_.act == Act::Stand && arrivedAt_ >= 0 ? 10 : 0;
    if (keep &&
        (!best || best->priority <= goal_.priority + finishFirst || best->object.get() == goal_.object.get()))
        return;
    if (best) {
        goal_ = *best;
    } else {
        if (keep && goal_.act == Act::Wander) return;
        // Nothing to do: wait beside a lane's scanner pad, where the next car will want the player.
        goal_ = Goal{};
        goal_.name = "waiting";
        goal_.act = Act::Wander;
        std::vector<game::Customs*> lanes = world.FindObjectsOfType<game::Customs>();
        if (!lanes.empty()) {
            const game::Customs* lane =
                lanes[static_cast<std::size_t>(random_.Range(0, static_cast<int>(lanes.size())))];
            const eng::Object* pad = lane->scannerTriggerPoint.get();
            const eng::Vec3 base = pad ? pad->transform().position() : lane->transform().position();
            goal_.at = base + eng::Vec3(random_.Range(-2.5f, -1.2f), 0, random_.Range(-1.5f, 1.5f));
        } else {
            goal_.at = here + eng::Vec3(random_.Range(-4.0f, 4.0f), 0, random_.Range(-4.0f, 4.0f));
        }
        goal_.at.y = 0;
    }
    hasGoal_ = true;
    if (trace) {
        char line[160];
        std::snprintf(line, sizeof line, "[bot] %.2f %s at %.1f %.1f (from %.1f %.1f)", now,
                      goal_.name.c_str(), static_cast<double>(goal_.at.x), static_cast<double>(goal_.at.z),
                      static_cast<double>(here.x), static_cast<double>(here.z));
        eng::Debug::Log(line);
    }
    goalSince_ = now;
    arrivedAt_ = -1;
    bestDistance_ = 1e9f;
    lastProgress_ = now;
    pathAt_ = -1;
}

void AutoPlayer::Drop(double now, double seconds) {
    ++dropped_;
    if (trace) eng::Debug::Log("[bot] dropped " + goal_.name);
    Block(goal_.object.get(), now, seconds);
    hasGoal_ = false;
    // A few steps in a random direction get it off whatever held it.
    const float angle = random_.Range(0.0f, 6.2831853f);
    unstickAxis_ = eng::Vec2(std::cos(angle), std::sin(angle));
    unstickUntil_ = now + 0.8;
}

void AutoPlayer::Press(const eng::Object& button, eng::InputFrame& out) {
    const eng::Vec2 at = eng::UiTree::SpaceOf(button).ScreenRect().center();
    out.pointers.push_back({eng::PointerEvent::Phase::Down, 0, at});
    releasePending_ = true;
    releaseAt_ = at;
    ++presses_;
}

// The decision panel is open: wait for the sweep to show the cargo, then press Yes or No as it shows.
bool AutoPlayer::Decide(eng::World& world, double now, eng::InputFrame& out) {
    for (game::Customs* lane : world.FindObjectsOfType<game::Customs>()) {
        if (!lane->customsUI || !lane->customsUI->activeInTree()) continue;
        if (panel_.get() != lane->customsUI.get()) {
            panel_ = lane->customsUI;
            panelSince_ = now;
        }
        const auto* gm = game::GameManager::instance.get();
        const double sweep = (gm ? gm->scanTime : 3.0f) * 0.3 + 0.3;
        if (now < panelSince_ + sweep || now < nextPressAt_) return true;
        eng::Button* yes = lane->buttonYes.get();
        eng::Button* no = lane->buttonNo.get();
        eng::Button* choice = RevealsContraband(*lane) ? no : yes;
        // The tutorial may allow one answer only.
        if (!choice || !choice->IsInteractable()) choice = choice == yes ? no : yes;
        if (choice && choice->IsInteractable()) Press(choice->gameObject(), out);
        if (trace) {
            const game::Car* car = lane->scanner ? lane->scanner->CurrentCar() : nullptr;
            eng::Debug::Log(
                std::string("[bot] ") + (choice == yes ? "yes" : "no") + " at " + lane->gameObject().name() +
                (car ? " to a car of status " + std::to_string(static_cast<int>(car->carStatus)) : ""));
        }
        nextPressAt_ = now + 1.0;
        return true;
    }
    panel_ = eng::Ref<eng::Object>();
    return false;
}

// The upgrade panel is open: buy a level it can pay for, the walking speed first while the tutorial asks.
bool AutoPlayer::Upgrade(eng::World& world, double now, eng::InputFrame& out) {
    for (game::UpgradePanel* panel : world.FindObjectsOfType<game::UpgradePanel>()) {
        std::vector<game::UpgradeBtn*> buttons;
        for (const auto& b : panel->upgradeBtnsList)
            if (b && b->interactable && b->gameObject().activeInTree()) buttons.push_back(b.get());
        if (buttons.empty() || now < nextPressAt_ ||
            game::TutorialController::ActiveIndex() < game::TutorialController::kFinishedIndex - 1)
            continue;
        game::UpgradeBtn* pick =
            buttons[static_cast<std::size_t>(random_.Range(0, static_cast<int>(buttons.size())))];
        if (game::TutorialController::ActiveIndex() == game::TutorialController::kFinishedIndex - 1)
            for (game::UpgradeBtn* b : buttons)
                if (b->upgradeStatsIndex == 0) pick = b;
        Press(pick->gameObject(), out);
        nextPressAt_ = now + 0.6;
        if (trace) eng::Debug::Log("[bot] buys upgrade " + std::to_string(pick->upgradeStatsIndex));
        return true;
    }
    return false;
}

eng::Vec2 AutoPlayer::Steer(eng::World& world, const eng::Vec3& from, const eng::Vec3& to, double now) {
    // The way there: corners of the navigation mesh's straight path, or a straight line without one.
    auto& nav = world.GetSystem<eng::NavMeshSystem>();
    if (pathAt_ < 0 || now - pathAt_ > kPathAge || Flat(pathGoal_, to) > 0.1f) {
        path_.clear();
        pathIndex_ = 0;
        pathAt_ = now;
        pathGoal_ = to;
        eng::Vec3 a, b;
        eng::NavPolyRef pa = 0, pb = 0;
        std::vector<eng::NavPolyRef> corridor, segments;
        if (nav.EnsureBuilt() && nav.mesh().Nearest(from, a, pa) && nav.mesh().Nearest(to, b, pb) &&
            nav.mesh().FindCorridor(pa, a, pb, b, corridor))
            nav.mesh().StraightPath(a, b, corridor, path_, segments);
        // A path that ends short of the spot (a pad off the walkable ground) is no help: go straight.
        if (!path_.empty() && Flat(path_.back(), to) > 1.0f) path_.clear();
        path_.push_back(to);
    }
    // Corners are taken in order; one passed is not gone back to.
    while (pathIndex_ + 1 < path_.size() && Flat(path_[pathIndex_], from) < 0.35f) ++pathIndex_;
    const eng::Vec3 next = path_[pathIndex_];
    eng::Vec3 d(next.x - from.x, 0, next.z - from.z);
    const float distance = Flat(to, from);
    if (glm::length(d) < 1e-4f) return eng::Vec2(0);
    d = glm::normalize(d);

    // The joystick walks along the camera's forward and right: solve for the deflection that heads along d.
    eng::Vec3 f = eng::math::kForward, r = eng::math::kRight;
    if (const eng::Camera* camera = eng::Camera::main()) {
        f = camera->transform().forward();
        r = camera->transform().right();
    }
    const float det = f.x * r.z - r.x * f.z;
    if (std::abs(det) < 1e-4f) return eng::Vec2(0);
    float v = (d.x * r.z - r.x * d.z) / det;
    float h = (f.x * d.z - d.x * f.z) / det;
    const float m = std::max(std::abs(v), std::abs(h));
    if (m < 1e-6f) return eng::Vec2(0);
    // Slower on the last metre, so it stops on a pad instead of running over it.
    const float speed = std::clamp(distance / 1.2f, 0.3f, 1.0f);
    v = v / m * speed;
    h = h / m * speed;
    return {h, v};
}

eng::InputFrame AutoPlayer::Think(eng::World& world) {
    eng::InputFrame out;
    const double now = world.time();
    if (releasePending_) {
        out.pointers.push_back({eng::PointerEvent::Phase::Up, 0, releaseAt_});
        releasePending_ = false;
        return out;
    }
    const auto* player = game::PlayerController::instance.get();
    if (!player || !player->gameObject().activeInTree()) return out;  // the splash, or a cut-scene
    if (Decide(world, now, out)) return out;
    if (Upgrade(world, now, out)) return out;

    if (now < unstickUntil_) {
        out.moveAxis = unstickAxis_;
        return out;
    }
    if (hasGoal_ && !GoalValid(goal_)) hasGoal_ = false;
    if (!hasGoal_ || now >= nextChoice_) {
        Choose(world, now);
        nextChoice_ = now + kThinkInterval;
    }
    if (!hasGoal_) return out;

    const eng::Vec3 here = player->transform().position();
    // A doorway's side passed: the walk goes on to the next, and its progress counts afresh.
    while (!goal_.via.empty() && Flat(here, goal_.via.front()) < kThroughDoor) {
        goal_.via.erase(goal_.via.begin());
        bestDistance_ = 1e9f;
        lastProgress_ = now;
    }
    const bool throughDoor = !goal_.via.empty();
    const eng::Vec3 target = throughDoor ? goal_.via.front() : goal_.at;
    const float distance = Flat(here, target);
    if (distance + kProgressStep < bestDistance_) {
        bestDistance_ = distance;
        lastProgress_ = now;
    }
    if (!throughDoor && distance <= kArrived) {
        if (arrivedAt_ < 0) arrivedAt_ = now;
        switch (goal_.act) {
            case Act::Touch: {
                // Touched: leave it alone a moment so that it can be walked into again later; one touched
                // again and again to no effect is left alone for longer.
                std::erase_if(touches_, [&](const auto& t) { return !t.first || t.second < now - 30.0; });
                const auto again = std::count_if(touches_.begin(), touches_.end(), [&](const auto& t) {
                    return t.first.get() == goal_.object.get();
                });
                touches_.emplace_back(goal_.object, now);
                if (again >= 2) ++dropped_;
                Block(goal_.object.get(), now, again >= 2 ? 30.0 : 2.0);
                hasGoal_ = false;
                break;
            }
            case Act::Wander:
                hasGoal_ = false;
                break;
            case Act::Stand:
                if (now - arrivedAt_ > goal_.standFor) Drop(now, 10.0);
                break;
        }
        return out;
    }
    if (arrivedAt_ >= 0 && goal_.act == Act::Stand && now - arrivedAt_ > goal_.standFor) {
        Drop(now, 10.0);
        return out;
    }
    if (now - lastProgress_ > kGiveUpAfter) {
        if (goal_.act == Act::Wander)
            hasGoal_ = false;
        else
            Drop(now, 15.0);
        return out;
    }
    out.moveAxis = Steer(world, here, target, now);
    return out;
}

}  // namespace app
