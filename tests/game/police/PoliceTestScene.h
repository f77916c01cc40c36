#pragma once
// Police fittings for tests: the police car with its hand-over pad, counter and money pile, the player's
// prisoner line beside it, a prisoner template whose jump clip counts it into the car, and a stand-in police
// assistant (tag "A_Police") that records what it is told and teleports where it is sent.
//
//   police car body (20, 0, 0)       hand-over pad (20, 0, -4)   player's line and walk-in point (20, 0, -2)
//   hop point (20, 0, 3)             exit (60, 0, 0)             money pile (26, 0, -4)
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTestSupport.h"
#include "game/core/GameManager.h"
#include "game/player/MoneyPile.h"
#include "game/player/PlayerController.h"
#include "game/police/CarPoliceTrigger.h"
#include "game/police/PoliceCar.h"
#include "game/police/Prisoner.h"
#include "game/police/PrisonerAnimations.h"
#include "game/police/PrisonerEscort.h"

namespace game::test {

// A police assistant without its walk: it goes where it is sent at once.
class StandInEscort : public eng::Behaviour<StandInEscort, PrisonerEscort> {
public:
    std::vector<std::string> calls;
    eng::Vec3 home{0};

    void GoTo(const eng::Vec3& destination) override { Go("GoTo", destination); }
    void GoToMyTrigger(const eng::Vec3& defaultTrigger) override {
        if (imTired) return;
        --actionPoints;
        Go("GoToMyTrigger", defaultTrigger);
    }
    void GoToStartPosition() override { Go("GoToStartPosition", home); }
    void GoRest() override {
        imTired = true;
        Go("GoRest", home + eng::Vec3(0, 0, 5));
    }
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }

private:
    void Go(const char* call, const eng::Vec3& to) {
        calls.emplace_back(call);
        transform().SetPosition(to);
    }
};

inline eng::Object& PoliceNode(eng::World& w, eng::Object* parent, const std::string& name,
                               eng::Vec3 at = eng::Vec3(0)) {
    eng::Object& o = w.CreateObject(name, parent);
    o.transform().SetLocalPosition(at);
    return o;
}

inline eng::BoxCollider& TriggerVolume(eng::Object& o, eng::Vec3 size) {
    auto& box = o.AddComponent<eng::BoxCollider>();
    box.size = size;
    box.SetIsTrigger(true);
    return box;
}

// A body that trigger volumes see: a kinematic rigidbody with a small box.
inline void MakeToucher(eng::Object& o) {
    o.AddComponent<eng::Rigidbody>().isKinematic = true;
    o.AddComponent<eng::BoxCollider>().size = eng::Vec3(0.5f);
}

struct PoliceKit {
    static constexpr eng::Vec3 kCarAt{20, 0, 0};
    static constexpr eng::Vec3 kPadSpot{20, 0.5f, -4};
    static constexpr eng::Vec3 kLineAt{20, 0, -2};
    static constexpr float kJumpClip =
        1.0f;  // the prisoner's jump: counted at 0.5 s, checked and gone at 0.9 s

    PoliceCar* car = nullptr;
    CarPoliceTrigger* pad = nullptr;
    MoneyPile* pile = nullptr;
    eng::Transform* playerLine = nullptr;
    PlayerController* player = nullptr;
    std::vector<eng::Object*> doors;

    // The player stand-in needs a PlayerController with its hand pile; an existing object is fitted out.
    void AddPlayer(eng::World& w, eng::Object& body) {
        player = &body.AddComponent<PlayerController>();
        player->collectPointBone =
            eng::Ref<eng::Transform>(PoliceNode(w, &body, "Hands", {0, 1, 0.5f}).transform());
    }

    void AddPoliceCar(eng::World& w, GameManager& gm, int doorCount = 2) {
        eng::Object& root = PoliceNode(w, nullptr, "PoliceCar", kCarAt);
        car = &root.AddComponent<PoliceCar>();
        eng::Object& body = PoliceNode(w, &root, "Body");
        body.AddComponent<eng::MeshRenderer>();
        car->carToTween = eng::Ref<eng::Transform>(body.transform());
        doors.clear();
        for (int i = 0; i < doorCount; ++i) {
            eng::Object& door =
                PoliceNode(w, &body, "Door" + std::to_string(i), {i == 0 ? -1.0f : 1.0f, 0.5f, 0});
            door.transform().SetEulerAngles({0, i == 0 ? -135.0f : 135.0f, 0});
            car->carDoors.emplace_back(door.transform());
            doors.push_back(&door);
        }
        eng::Object& padObject = PoliceNode(w, &root, "HandOverPad", {0, 0, -4});
        pad = &padObject.AddComponent<CarPoliceTrigger>();
        TriggerVolume(padObject, {2, 2, 2});
        car->carPoliceTrigger = eng::Ref<CarPoliceTrigger>(*pad);
        eng::Object& canvas = PoliceNode(w, &root, "Canvas", {0, 3, 0});
        car->canvas = eng::Ref<eng::Object>(canvas);
        car->amountText = eng::Ref<eng::Text>(PoliceNode(w, &canvas, "Amount").AddComponent<eng::Text>());
        auto& fill = PoliceNode(w, &canvas, "Fill").AddComponent<eng::Image>();
        fill.fillAmount = 0;
        car->fill = eng::Ref<eng::Image>(fill);
        car->jumpPoint = eng::Ref<eng::Transform>(
            PoliceNode(w, nullptr, "HopPoint", kCarAt + eng::Vec3(0, 0, 3)).transform());
        car->exitPoint =
            eng::Ref<eng::Transform>(PoliceNode(w, nullptr, "PoliceExit", {60, 0, 0}).transform());
        car->exitPointLook =
            eng::Ref<eng::Transform>(PoliceNode(w, nullptr, "PoliceLook", {30, 0, 3}).transform());

        eng::Object& pileObject = PoliceNode(w, nullptr, "PolicePile", {26, 0, -4});
        pile = &pileObject.AddComponent<MoneyPile>();
        for (int i = 0; i < 10; ++i)
            PoliceNode(w, &pileObject, "Bundle" + std::to_string(i), {0, 0.1f * i, 0});
        car->moneyPile = eng::Ref<MoneyPile>(*pile);

        // The player's line waits beside the car; the first point of its parent is what arriving prisoners
        // face.
        eng::Object& points = PoliceNode(w, nullptr, "PoliceCarPoints");
        PoliceNode(w, &points, "Face", kCarAt + eng::Vec3(0, 1, 0));
        playerLine = &PoliceNode(w, &points, "PrisonerCollect", kLineAt).transform();
        gm.prisonerCollect = eng::Ref<eng::Transform>(*playerLine);

        if (!gm.moneyPrefab) {
            eng::Object& money = w.CreateObject("Money", &w.templates());
            money.AddComponent<eng::MeshRenderer>();
            gm.moneyPrefab = eng::Ref<eng::Object>(money);
        }
        AddPrisonerTemplate(w, gm);
    }

    // As authored: the Prisoner, its agent and its animator off; the chain shown; a model child whose jump
    // clip fires LastJump then CheckStatus.
    static eng::Object& MakePrisoner(eng::World& w, eng::Object* parent, const std::string& name) {
        eng::Object& root = PoliceNode(w, parent, name);
        auto& prisoner = root.AddComponent<Prisoner>();
        prisoner.SetEnabled(false);
        auto& agent = root.AddComponent<eng::NavMeshAgent>();
        agent.speed = 6;
        agent.acceleration = 0;
        agent.SetEnabled(false);
        prisoner.agent = eng::Ref<eng::NavMeshAgent>(agent);
        root.AddComponent<eng::LineRenderer>();
        prisoner.lineStart =
            eng::Ref<eng::Transform>(PoliceNode(w, &root, "LineStart", {0, 1, 0}).transform());
        eng::Object& casual = PoliceNode(w, &root, "Casual");
        eng::Object& stripes = PoliceNode(w, &root, "Stripes");
        stripes.SetActive(false);
        prisoner.casualStuff = {eng::Ref<eng::Object>(casual)};
        prisoner.prisonerStuff = {eng::Ref<eng::Object>(stripes)};
        eng::Object& model = PoliceNode(w, &root, "Model");
        auto& animator = model.AddComponent<eng::Animator>();
        for (const char* b : {"walking", "JUMP", "RUN"}) animator.AddParameter(b, eng::Animator::Kind::Bool);
        for (const char* t : {"busted", "instant"}) animator.AddParameter(t, eng::Animator::Kind::Trigger);
        animator.AddState("Idle", 1.0f, true);
        animator.AddState("Jump", kJumpClip, false);
        animator.AddTransition(eng::Animator::kAnyState, "Jump",
                               {eng::AnimatorCondition::Bool("JUMP", true)});
        animator.AddEvent("Jump", 0.5f, "LastJump");
        animator.AddEvent("Jump", 0.9f, "CheckStatus");
        animator.SetEnabled(false);
        model.AddComponent<PrisonerAnimations>();
        prisoner.animator = eng::Ref<eng::Animator>(animator);
        return root;
    }
    void AddPrisonerTemplate(eng::World& w, GameManager& gm) {
        gm.prisonerPrefab = eng::Ref<eng::Object>(MakePrisoner(w, &w.templates(), "Prisoner"));
    }

    // Caught the way a creator catches one: it joins its line on its next frame.
    Prisoner& Catch(eng::World& w, eng::Vec3 at, PrisonerEscort* by = nullptr) {
        eng::Object& o =
            w.Instantiate(*GameManager::instance->prisonerPrefab, at, eng::Quat(1, 0, 0, 0), nullptr);
        auto& p = *o.GetComponent<Prisoner>();
        p.SetEnabled(true);
        if (by) {
            p.caughtByAssistant = true;
            p.assistant = eng::Ref<PrisonerEscort>(by);
        }
        p.animator->SetEnabled(true);
        p.animator->SetTrigger("busted");
        p.agent->SetEnabled(true);
        p.ChangeClothes();
        return p;
    }

    StandInEscort& AddAssistant(eng::World& w, eng::Vec3 home, int actionPoints = 3) {
        eng::Object& o = PoliceNode(w, nullptr, "PoliceAssistant", home);
        o.SetTag("A_Police");
        MakeToucher(o);
        auto& a = o.AddComponent<StandInEscort>();
        a.home = home;
        a.actionPoints = actionPoints;
        a.prisonerCollector =
            eng::Ref<eng::Transform>(PoliceNode(w, nullptr, "AssistantLine", kLineAt).transform());
        a.additionalTrigger =
            eng::Ref<eng::Transform>(PoliceNode(w, nullptr, "AssistantHandOver", kPadSpot).transform());
        return a;
    }
};

// Steps until `done` holds; false if it never did within `seconds` of frames.
inline bool StepUntil(eng::World& world, const std::function<bool()>& done, double seconds) {
    for (int i = static_cast<int>(seconds * 60.0); i > 0; --i) {
        if (done()) return true;
        world.Step();
    }
    return done();
}

inline void StepSeconds(eng::World& world, double seconds) {
    StepFrames(world, static_cast<int>(std::ceil(seconds * 60.0 - 1e-6)));
}

// The police car and the player on their own: no lane.
class PoliceScene : public GameTest {
protected:
    void Build(const std::function<void(eng::World&)>& more = {}) {
        world.BuildScene([&](eng::World& w) {
            gm = &w.CreateObject("GameManager").AddComponent<GameManager>();
            playerObject = &PoliceNode(w, nullptr, "Player", kAway);
            playerObject->SetTag("Player");
            MakeToucher(*playerObject);
            kit.AddPlayer(w, *playerObject);
            kit.AddPoliceCar(w, *gm, doorCount);
            if (more) more(w);
        });
        world.Step();
        car = kit.car;
        pad = kit.pad;
        pile = kit.pile;
    }
    void PutPlayer(eng::Vec3 at) { playerObject->transform().SetPosition(at); }
    // The player walks in a line of `n` prisoners (they join it on the next frame).
    void GivePlayerPrisoners(int n) {
        for (int i = 0; i < n; ++i)
            kit.Catch(world, playerObject->transform().position() + eng::Vec3(0, 0, -1.0f - i));
        world.Step();
    }
    bool Back() const { return !car->departing(); }

    static constexpr eng::Vec3 kAway{0, 0.5f, -20};

    int doorCount = 2;  // authored before Build
    PoliceKit kit;
    GameManager* gm = nullptr;
    eng::Object* playerObject = nullptr;
    PoliceCar* car = nullptr;
    CarPoliceTrigger* pad = nullptr;
    MoneyPile* pile = nullptr;
};

}  // namespace game::test
