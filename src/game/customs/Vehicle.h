#pragma once
// A vehicle of a lane, whatever it is (a car, a train or a ship): it knows its lane and is counted in its
// line, drives to its place there, pays into the lane's pile at the barrier, smashes out through the barrier
// when let through bad (a train or a ship throwing a time bomb onto the lane's road as it goes) and calls
// the lane's gate assistant. The lane and its scanner deal with the vehicle at the scanner only through
// this base; each kind says what its x-ray shows and what accepting or rejecting it does.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace eng {
class BoxCollider;
}

namespace game {

class Customs;
class GameManager;

class Vehicle : public eng::Component {
public:
    eng::Ref<Customs> myCustom;
    // On only at rest, so that arriving at the scanner registers there.
    eng::Ref<eng::BoxCollider> boxCollider;
    eng::Ref<eng::Transform> bombSpawnPoint;  // where a bad train or ship lets its bomb go

    // Drives to its place in the line (place 0 at the scanner); a new order always wins over a move still
    // running. Without the game's tuning it only stops where it is.
    void MoveToNextLine(int place);

    // Nothing bad aboard: the search assistant lets it through.
    virtual bool Clean() const = 0;
    // The decision at the scanner carried out.
    virtual void Accepted() = 0;
    virtual void Rejected() = 0;
    // Arriving at the scanner arms its pad (a ship sailing out meets the scanner again and does not).
    virtual bool ReadyForScan() const { return true; }
    // The x-ray of what it carries, on as the scan starts; false when the x-ray can see nothing inside.
    virtual bool XrayOn(bool byAssistant) = 0;
    // And off again as the scanner resets; a vehicle already gone at its exit is not asked.
    virtual void XrayOff() = 0;
    // The player walked away from the open decision on it.
    virtual void DecisionLeft() {}
    // The scanner's arch shows again after its sweep (a ship's deck is x-rayed under it).
    virtual bool KeepsArchShown() const { return false; }

protected:
    // A place of the line, local to it, and the seconds the drive there takes.
    struct LinePlace {
        eng::Vec3 at;
        float seconds;
    };
    virtual LinePlace PlaceInLine(int place, const GameManager& gm) const = 0;
    // Counted into the lane's line at its own start; returns its place there.
    int JoinLine();
    // No longer a child of the line and no longer counted in it.
    void LeaveLine();
    // Sends the lane's gate assistant to the barrier once it is free, while the barrier still waits.
    void CallGateAssistant(Customs& lane);
    // Throws the lane's fee in bundles onto its pile, one every `wait` seconds (each flying `interval`), and
    // then the income on top.
    eng::Routine PayPile(eng::Ref<Customs> lane, float interval, double wait);
    // Let through bad: the barrier stays shut behind it, it leaves the line and the lane breaks.
    void BreakThrough(Customs& lane);
    // The smuggler's run to `exitAt`: it rears up, squashes and drives off, and is destroyed there.
    // `onSquashed` runs as it squashes, `onGone` just before it is destroyed.
    void SmashOut(const eng::Vec3& exitAt, float driveTime, std::function<void()> onSquashed = {},
                  std::function<void()> onGone = {});
    // The time bomb, thrown from the bomb spawn point onto the lane's road, which it breaks.
    void ThrowBomb(Customs& lane);
    // Where the lane removes leaving vehicles (its exit point), or where this one stands.
    eng::Vec3 ExitOf(const Customs& lane) const;
};

}  // namespace game
