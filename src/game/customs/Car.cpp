/*
 * Runs one vehicle of a customs lane from its set-up to its removal. SetUp decides what it carries
 * and picks its body, and OnStart puts it in the lane's line. From there it goes one of two ways:
 * ExitRoad takes it through the barrier, or PoliceZone takes it to the bay, where it stays parked
 * until DropItems unloads it and sends it out. The routines share the lane's onHold flag, which
 * keeps the next vehicle waiting, and they test their references again after waits, because the
 * objects can be destroyed in the meantime.
 */
#include "game/customs/Car.h"

#include <iterator>
#include <type_traits>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"
#include "game/customs/CarItem.h"
#include "game/customs/Customs.h"
#include "game/customs/ScanControl.h"
#include "game/customs/SchlagTrigger.h"
#include "game/customs/WeaponBox.h"
#include "game/customs/WoodPolice.h"
#include "game/feedback/ScreenMessages.h"
#include "game/player/PlayerController.h"
#include "game/police/Prisoner.h"
#include "game/police/PrisonerEscort.h"
#include "game/staff/Assistant.h"

namespace game {
namespace {

PrisonerEscort* PoliceAssistantOf(const Customs& lane) {
    return lane.policeAssistant.get();
}

// The legs of the drives through the police zone: in past the two turns to the bay, with a look toward
// each turn and then toward the way out; out past the first two points (the last leg takes half the
// line's drive time), looking toward the second and the last.
constexpr Car::Leg kWayIn[] = {{1.0f, 0.2f}, {1.0f, 0}, {1.0f, 0}};
constexpr Car::Leg kLooksIn[] = {{0.5f, 0}, {0.6f, 0.6f}, {0.5f, 0.3f}};
constexpr Car::Leg kWayOut[] = {{0.9f, 1.0f}, {1.5f, 0}};
constexpr Car::Leg kLooksOut[] = {{0.5f, 1.7f}, {0.5f, 1.1f}};

// A route shorter than expected reads as one with missing points, so callers handle both cases
// with the same null test.
eng::Ref<eng::Transform> At(const std::vector<eng::Ref<eng::Transform>>& route, std::size_t i) {
    return i < route.size() ? route[i] : eng::Ref<eng::Transform>();
}

// With no point to go to, the target is where the object already stands: the leg keeps its
// duration but covers no distance.
eng::Vec3 PositionOr(const eng::Ref<eng::Transform>& point, const eng::Transform& fallback) {
    return point ? point->position() : fallback.position();
}

}  // namespace

// The body must be chosen before OnStart runs, because OnStart hands the scanner plane to
// activeCar.
void Car::OnEnable() {
    SetUp();
}

void Car::SetUp() {
    eng::World& w = world();
    if (showcase == CarShowcase::ScannerRepair) StartRoutine(Lights());

    // Both are drawn on every path, so a seeded run draws the same sequence whatever the outcome.
    const int a = w.random().Range(1, 101);
    const int b = w.random().Range(1, 101);
    GameManager* gm = GameManager::instance.get();
    eng::Object& self = gameObject();
    const int n = self.childCount();

    if (gm && (gm->indexForTutorialCars == 0 || gm->indexForTutorialCars == 1)) {
        // The first two cars of a run teach the decision: one honest, then one smuggler.
        if (n > 0) self.Child(n - 1)->SetActive(false);
        if (gm->indexForTutorialCars == 0) {
            carStatus = CarStatus::Good;
            SetAllSlots(static_cast<int>(ItemType::Good));
        } else {
            carStatus = CarStatus::Bad;
            FillBySmugglerRule();
        }
        // Counts past both taught cars: at 0 the car is honest, at 1 a smuggler, and from 2 on the
        // draws below decide.
        ++gm->indexForTutorialCars;
    } else if (a > chancesOfBeingBad) {
        // The terrorist chance applies just to cars that fail the first test. With
        // chancesOfBeingBad 30 and chancesOfTerrorist 10, a = 50 is honest, a = 20 with b = 7 is a
        // terrorist, and a = 20 with b = 40 is a smuggler.
        carStatus = CarStatus::Good;
        SetAllSlots(static_cast<int>(ItemType::Good));
        if (gm) ++gm->indexForTutorialCars;
    } else if (gm && gm->chancesOfTerrorist >= static_cast<float>(b)) {
        carStatus = CarStatus::Terrorist;  // the slots keep their scene types
        if (bombProp) bombProp->SetActive(true);
    } else {
        carStatus = CarStatus::Bad;
        FillBySmugglerRule();
    }

    if (n >= 4) self.Child(n - 4)->SetActive(false);  // the placeholder body

    if (showcase != CarShowcase::RollingCar) {  // the showcase sets the body there
        if (carStatus == CarStatus::Terrorist) {
            // The last child is the terrorist's body. The goods slots are hidden with it, and
            // DropRoutine returns before it reaches them for such a car.
            activeCar = n > 0 ? eng::Ref<eng::Object>(self.Child(n - 1)) : eng::Ref<eng::Object>();
            for (auto& slot : carItems)
                if (slot) slot->gameObject().SetActive(false);
        } else {
            eng::Object* body = self.Child(w.random().Range(0, n - 4));
            activeCar = body ? eng::Ref<eng::Object>(body) : eng::Ref<eng::Object>();
        }
        if (activeCar) activeCar->SetActive(true);
    }

    // This shake loops without end, so DriveOut and the paying branch of ExitRoad kill it before
    // they destroy the car.
    if (activeCar)
        eng::Tween::ShakePosition(activeCar->transform(), shakeDuration, eng::Vec3(0, shakeStrength, 0), 0, 0,
                                  true)
            .SetLoops(-1, eng::LoopType::Yoyo);
}

void Car::SetAllSlots(int itemType) {
    for (auto& slot : carItems)
        if (slot) slot->itemType = static_cast<ItemType>(itemType);
}

void Car::FillBySmugglerRule() {
    CarItem::FillBySmugglerRule(carItems, world().random());
}

// Blinks the body twenty times, half a second lit and half a second dark, about 20 seconds in all.
// The renderer and material are looked up again after each wait, since the body may have changed;
// if one is missing, that step is skipped and the blinking goes on.
eng::Routine Car::Lights() {
    for (int i = 0; i < 20; ++i) {
        eng::MeshRenderer* renderer = activeCar ? activeCar->GetComponent<eng::MeshRenderer>() : nullptr;
        if (eng::Material* m = renderer ? renderer->material() : nullptr)
            m->SetFloat("_Emission_Strength", 20.0f);
        co_await eng::WaitSeconds(0.5);
        renderer = activeCar ? activeCar->GetComponent<eng::MeshRenderer>() : nullptr;
        if (eng::Material* m = renderer ? renderer->material() : nullptr)
            m->SetFloat("_Emission_Strength", 0.0f);
        co_await eng::WaitSeconds(0.5);
    }
}

void Car::OnStart() {
    // The car sits under the lane's line, two levels below the lane itself.
    if (eng::Object* up = gameObject().Ancestor(3))
        if (auto* lane = up->GetComponent<Customs>()) myCustom = eng::Ref<Customs>(lane);
    // Without a lane the car joins no line and gets no collider reference; the later routines test
    // for this themselves.
    if (!myCustom) return;
    if (activeCar)
        if (auto* scan = activeCar->GetComponent<ScanControl>()) scan->scannerPlane = myCustom->scannerPlane;
    if (auto* box = GetComponent<eng::BoxCollider>()) boxCollider = eng::Ref<eng::BoxCollider>(box);
    MoveToNextLine(JoinLine());
    if (myCustom->carLine) transform().SetParent(myCustom->carLine.get(), true);
}

// Place 0 has no offset and each further place adds offsetBetweenCars along z: with 3, place 2 is
// at z = 6. The exit and police drives use carSpeed as a duration in seconds, so a larger value
// makes the cars slower.
Vehicle::LinePlace Car::PlaceInLine(int place, const GameManager& gm) const {
    return {eng::Vec3(0, 0, gm.offsetBetweenCars * static_cast<float>(place)), gm.carSpeed};
}

// A terrorist's car returns false before anything is switched on, so the caller must not take the
// call as proof that the view is showing. The argument makes no difference for a car.
bool Car::XrayOn(bool) {
    if (carStatus == CarStatus::Terrorist) return false;
    ScanControl::SwitchOn(activeCar.get());
    for (auto& slot : carItems)
        if (slot) ScanControl::SwitchOn(slot->shownItem.get());
    return true;
}

void Car::XrayOff() {
    ScanControl::SwitchOff(activeCar.get());
    if (carStatus == CarStatus::Terrorist) {
        const int n = gameObject().childCount();
        if (eng::Object* body = n > 0 ? gameObject().Child(n - 1) : nullptr) {
            const ScanControl* bodyScan = body->GetComponent<ScanControl>();
            // The two parts under the terrorist's body are switched off at the material index of
            // the body's own ScanControl, or at 0 if it has none.
            const int index = bodyScan ? bodyScan->materialIndex : 0;
            ScanControl::SwitchOff(body->Child(0), index);
            ScanControl::SwitchOff(body->Child(1), index);
        }
    } else {
        for (auto& slot : carItems)
            if (slot) ScanControl::SwitchOff(slot->shownItem.get());
    }
    ScanControl::SwitchOff(bombProp.get());
}

void Car::StartExitCoroutine() {
    StartRoutine(ExitRoad());
}

void Car::PoliceZoneCoroutine() {
    StartRoutine(PoliceZone());
}

eng::Routine Car::PoliceZone() {
    // A way in up the lane's own road passes under its exit boom, which swings up for the drive past.
    if (myCustom && myCustom->policeRouteCrossesBarrier && myCustom->schlagTrigger)
        myCustom->schlagTrigger->RaiseBoom(2.0f);
    co_await eng::WaitSeconds(1);
    eng::Ref<Customs> lane = myCustom;
    GameManager* gm = GameManager::instance.get();
    if (!lane || !gm) co_return;
    // Held from here until the search: the next vehicle at the scanner waits.
    lane->onHold = true;
    // The car leaves the line before the loop below moves up those still in it, where the car at
    // index i is sent to place i.
    LeaveLine();

    // It faces each turn as it drives in and parks facing the way out.
    StartRoutine(LookAlong(
        lane, {At(lane->policeRouteIn, 0), At(lane->policeRouteIn, 1), At(lane->policeRouteReleased, 0)},
        kLooksIn, true));
    // Runs beside the turns, not after them. The turns begin at about 0, 1.1 and 2.0 seconds and
    // the legs at about 0.2, 1.2 and 2.2, so the car starts to face each way shortly before it
    // drives there.
    StartRoutine(DriveIn(lane));

    // The line closes up while this car is still driving in: after 1 second with carSpeed 2, then
    // one car every 0.2 seconds. The count is read again on each pass, so the loop follows a line
    // that changes length.
    co_await eng::WaitSeconds(gm->carSpeed * 0.5f);
    for (int i = 0; lane && i < lane->currentNumber; ++i) {
        if (Car* next = lane->CarAt(i)) next->MoveToNextLine(i);
        co_await eng::WaitSeconds(0.2);
    }
}

// Ends the search. Unloading and driving off run at the same time, and the lane is released at
// once, so the next vehicle need not wait for either.
void Car::DropItems(eng::Transform& itemCollector, PrisonerEscort* assistant) {
    StartRoutine(DropRoutine(eng::Ref<eng::Transform>(itemCollector), eng::Ref<PrisonerEscort>(assistant)));
    if (myCustom) myCustom->onHold = false;
    DriveOutOfPoliceZone();
}

// Turns toward the points one after another, stopping at the shorter of the two lists. With
// gapEnds a missing point ends the turning; without it the leg still takes its time, aimed at the
// car's own position, so later turns keep their timing.
eng::Routine Car::LookAlong(eng::Ref<Customs> lane, std::vector<eng::Ref<eng::Transform>> points,
                            std::span<const Leg> legs, bool gapEnds) {
    for (std::size_t i = 0; i < points.size() && i < legs.size(); ++i) {
        if (!lane || (gapEnds && !points[i])) co_return;
        const eng::Vec3 toward = points[i] ? points[i]->position() : transform().position();
        co_await eng::Tween::LookAt(transform(), toward, legs[i].seconds).SetDelay(legs[i].delay);
    }
}

eng::Routine Car::DriveIn(eng::Ref<Customs> lane) {
    // Each leg starts when the one before ends; a missing way point is skipped.
    for (std::size_t i = 0; i < std::size(kWayIn); ++i) {
        if (!lane) co_return;
        const eng::Transform* to = At(lane->policeRouteIn, i).get();
        if (!to) continue;
        co_await eng::Tween::Move(transform(), to->position(), kWayIn[i].seconds)
            .SetEase(eng::Ease::Linear)
            .SetDelay(kWayIn[i].delay);
    }
    // Reached even if way points were missing: the car then parks wherever the last leg left it.
    if (lane) Park(lane);
}

void Car::Park(eng::Ref<Customs> lane) {
    if (parkedSolid) parkedSolid->SetEnabled(true);
    if (lane->policeZoneTrigger) lane->policeZoneTrigger->SetActive(true);
    eng::Ref<Car> self(this);
    // Both this and the active trigger must be set before the dispatch below, whose second test
    // reads them to tell whether the car still waits.
    lane->carOnPoliceZone = self;
    ScreenMessages::Say("Search the car in the police zone");
    // The police assistant comes once it escorts no prisoner, while the car still waits to be searched.
    eng::Ref<PrisonerEscort> police(PoliceAssistantOf(*lane));
    if (!police) return;
    eng::Ref<eng::Object> zone = lane->policeZoneTrigger;
    // The first test says when the assistant is free to come, the second whether the search is
    // still needed. The second fails once another car holds the zone or the trigger is switched
    // off.
    StartRoutine(DispatchWhenReady(
        police, [police] { return police && police->ReadyForWork() && police->EscortedCount() == 0; },
        [self, lane, zone] {
            return self && lane && lane->carOnPoliceZone == self && zone && zone->activeSelf();
        }));
}

void Car::DriveOutOfPoliceZone() {
    if (parkedSolid) parkedSolid->SetEnabled(false);
    eng::Ref<Customs> lane = myCustom;
    if (!lane || !GameManager::instance) return;
    // Wrongly rejected, it is waved on to the lane's exit; seized, it goes out through the exit bar.
    std::vector<eng::Ref<eng::Transform>> route =
        carStatus == CarStatus::Good ? lane->policeRouteReleased : lane->policeRouteSeized;
    // A released car keeps two points of its route and then heads for the lane's exit. A route
    // with a single point becomes that point, an empty one and the exit.
    if (carStatus == CarStatus::Good) route.resize(2), route.push_back(lane->exitPoint);
    // Pads or cuts the route to three entries, so the indexes below exist and DriveOut has one leg
    // for each entry.
    route.resize(3);
    StartRoutine(LookAlong(lane, {route[1], route[2]}, kLooksOut, false));
    StartRoutine(DriveOut(lane, std::move(route)));
}

// Relies on the caller having checked the game manager. With carSpeed 2 the legs take 1.9, 1.5 and
// 1 seconds with their delays, so the car is destroyed about 4.4 seconds after it sets off.
// DropRoutine runs on the same car meanwhile and spends 0.4 seconds on each item.
eng::Routine Car::DriveOut(eng::Ref<Customs> lane, std::vector<eng::Ref<eng::Transform>> route) {
    const bool seized = carStatus != CarStatus::Good;
    const Leg legs[] = {kWayOut[0], kWayOut[1], {GameManager::instance->carSpeed * 0.5f, 0}};
    for (std::size_t i = 0; i < route.size(); ++i) {
        if (!lane) co_return;
        // The exit bar opens as a seized car leaves its first turn.
        if (seized && i == 1 && lane->bar) {
            // The bar may still be dropping behind an earlier car; two moves at once would pull it
            // both ways.
            eng::Tween::Kill(*lane->bar);
            eng::Tween::Move(*lane->bar, PositionOr(lane->pointMove, *lane->bar), 0.4f);
        }
        co_await eng::Tween::Move(transform(), PositionOr(route[i], transform()), legs[i].seconds)
            .SetEase(eng::Ease::Linear)
            .SetDelay(legs[i].delay);
    }
    eng::Tween::Kill(transform());
    // And drops back behind it.
    if (seized && lane && lane->bar)
        eng::Tween::Move(*lane->bar, PositionOr(lane->pointReset, *lane->bar), 0.8f)
            .SetEase(eng::Ease::OutBounce);
    if (activeCar) eng::Tween::Kill(activeCar->transform());
    world().Destroy(gameObject());
}

// Unloads in one of two ways. A terrorist's car opens its doors and its occupants jump out as
// prisoners; another car packs each bad item into a new box on the collector's stack, one after
// another, and leaves the good items where they are.
eng::Routine Car::DropRoutine(eng::Ref<eng::Transform> itemCollector, eng::Ref<PrisonerEscort> assistant) {
    if (myCustom && myCustom->woodPolice) myCustom->woodPolice->Open();
    eng::World& w = world();

    if (carStatus == CarStatus::Terrorist) {
        for (std::size_t i = 0; i < carDoors.size(); ++i) {
            if (!carDoors[i]) continue;
            // The first door swings to 135 degrees and any other to -135, so a pair opens outward
            // in opposite directions.
            eng::Tween::Rotate(*carDoors[i], eng::Vec3(0, i == 0 ? 135.0f : -135.0f, 0), 0.7f)
                .SetEase(eng::Ease::OutBounce);
        }
        const eng::Vec3 landing = jumpHere ? jumpHere->position() : transform().position();
        for (auto& occupant : prisoners) {
            if (!occupant) continue;
            auto* prisoner = occupant->GetComponent<Prisoner>();
            if (!prisoner) continue;
            prisoner->SetEnabled(true);
            // Set before the jump, so the prisoner already knows its escort when it lands.
            if (assistant) {
                prisoner->caughtByAssistant = true;
                prisoner->assistant = assistant;
            }
            if (prisoner->animator) {
                prisoner->animator->SetEnabled(true);
                prisoner->animator->SetTrigger("busted");
            }
            eng::Transform& body = occupant->transform();
            eng::Tween::LookAt(body, landing + eng::Vec3(0, 1, 0), 0.3f);
            eng::Ref<Prisoner> caught(prisoner);
            eng::Tween::Jump(body, landing, 1.0f, 1, 1.3f).SetEase(eng::Ease::Linear).OnComplete([caught] {
                if (!caught) return;
                // An enabled agent moves the transform itself and would fight the jump, so it is
                // switched on at the landing.
                if (caught->agent) caught->agent->SetEnabled(true);
                caught->ChangeClothes();
                if (GameManager::instance)
                    GameManager::instance->VFX_Manager.SpawnVfx("changePuff", caught->transform().position());
            });
        }
        co_return;
    }

    const float step = PlayerController::instance ? PlayerController::instance->offsetOnStack : 0.5f;
    for (auto& slot : carItems) {
        if (!slot || slot->itemType != ItemType::Bad) continue;
        GameManager* gm = GameManager::instance.get();
        if (!itemCollector || !gm || !gm->weaponBoxPrefab) co_return;
        eng::Object& boxObject = w.Instantiate(*gm->weaponBoxPrefab, &itemCollector->object());
        // The count includes the box just made, so n - 2 is the one below it, which is shut at
        // once because the new box stands on top.
        const int n = itemCollector->childCount();
        if (n > 1)
            if (auto* previous = itemCollector->GetChild(n - 2)->object().GetComponent<WeaponBox>())
                previous->InstantClose();
        // Height follows from the count: with a step of 0.5 and an empty collector, the first box
        // sits at 0.5 and the third at 1.5.
        boxObject.transform().SetLocalPosition(eng::Vec3(0, step * static_cast<float>(n), 0));
        if (eng::Object* holder = slot->gameObject().Child(0)) {
            holder->transform().SetLocalScale(eng::Vec3(2.5f));
            holder->transform().SetLocalPosition(eng::Vec3(0));
            holder->transform().SetLocalRotation(eng::Quat(1, 0, 0, 0));
        }
        if (slot->shownItem) {
            slot->shownItem->transform().SetLocalPosition(eng::Vec3(0));
            slot->shownItem->transform().SetLocalRotation(eng::Quat(1, 0, 0, 0));
        }
        eng::Ref<eng::Object> boxRef(boxObject);
        eng::Ref<WeaponBox> box(boxObject.GetComponent<WeaponBox>());
        co_await eng::WaitSeconds(0.2);
        // The item or its box can be gone after the wait; that item is then skipped and the rest
        // still follow.
        if (!slot || !boxRef) continue;
        // Read after the wait, because the collector, and the box with it, may have moved since
        // the box was made.
        const eng::Vec3 into =
            box && box->throwPoint ? box->throwPoint->position() : boxRef->transform().position();
        eng::Ref<eng::Object> slotObject(slot->gameObject());
        eng::Tween::Jump(slot->transform(), into, slot->jumpPower, 1, slot->jumpDuration)
            .OnComplete([box, slotObject] {
                // The box may have been handed in already.
                if (box) box->Close();
                if (slotObject) slotObject->world().Destroy(*slotObject);
            });
        co_await eng::WaitSeconds(0.2);
    }
}

// Takes a car that was let through. Contraband smashes out at once; an honest car waits at the
// barrier, pays when it opens, then drives off and frees the lane.
eng::Routine Car::ExitRoad() {
    eng::Ref<Customs> lane = myCustom;
    if (!lane || !GameManager::instance) co_return;
    eng::Ref<Car> self(this);
    const float driveTime = GameManager::instance->carSpeed * 0.5f;
    const eng::Vec3 exitAt = ExitOf(*lane);

    if (carStatus != CarStatus::Good) {
        // Let through with contraband: it smashes the barrier, pays nothing and leaves the lane on hold.
        BreakThrough(*lane);
        ScreenMessages::Say(carStatus == CarStatus::Terrorist
                                ? "A bomb! It smashed the barrier: repair it"
                                : "A smuggler! It smashed the barrier: repair it");
        SmashOut(exitAt, driveTime, [self] {
            if (self && self->fireTrail) self->fireTrail->SetActive(true);
        });
        co_await eng::WaitSeconds(1);
        co_return;
    }

    LeaveLine();
    // The trigger must be active before the gate assistant is called, since the wait below depends
    // on the trigger's canGo.
    if (lane->schlagTrigger) lane->schlagTrigger->gameObject().SetActive(true);
    CallGateAssistant(*lane);
    if (lane->midPoint) {
        eng::Tween::Move(transform(), lane->midPoint->position(), driveTime)
            .SetEase(eng::Ease::Linear)
            .OnComplete([self] {
                // The showcase ends the car at the barrier.
                if (self && self->showcase == CarShowcase::RollingCar) self->gameObject().SetActive(false);
            });
    }
    // With carSpeed 2 the drive to the barrier takes 1 second, so the car is already standing
    // there when the line starts to close up.
    co_await eng::WaitSeconds(2);
    const float interval = showcase == CarShowcase::ScannerRepair ? 0.1f : 0.2f;

    for (int i = 0; lane && i < lane->currentNumber; ++i) {
        if (Car* next = lane->CarAt(i)) next->MoveToNextLine(i);
        co_await eng::WaitSeconds(0.2);
    }

    // Named first: a by-value capture written inside the co_await would be released twice.
    auto barrierOpen =
        eng::WaitUntil([lane] { return !lane || (lane->schlagTrigger && lane->schlagTrigger->canGo); });
    // The test also passes when the lane is destroyed, so the routine wakes and ends at the next
    // check instead of waiting for a barrier that is gone.
    co_await barrierOpen;
    if (!lane) co_return;

    eng::Routine pay = PayPile(lane, interval, interval + 0.01f);
    // Waits for the payment to finish, so the car cannot be destroyed by the drive below while it
    // is still paying.
    co_await pay;
    if (!lane) co_return;

    eng::Tween::Move(transform(), lane->exitPoint ? lane->exitPoint->position() : exitAt, driveTime)
        .SetEase(eng::Ease::Linear)
        .SetDelay(1.0f)
        .OnComplete([self] {
            if (!self) return;
            if (self->activeCar) eng::Tween::Kill(self->activeCar->transform());
            self->world().Destroy(self->gameObject());
        });
    // Cleared at once, not when the car arrives: the next car may be scanned while this one drives off.
    lane->onHold = false;
    // Uses up this opening: left true, it would let the next car pass its own wait at once.
    if (lane->schlagTrigger) lane->schlagTrigger->canGo = false;
    co_await eng::WaitSeconds(1);
}

}  // namespace game
