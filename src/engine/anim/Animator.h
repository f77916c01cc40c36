#pragma once
// A parameter store and a small state machine authored in code: states with a clip length, transitions
// guarded by parameter conditions and/or an exit time, and clip events that call OnAnimationEvent on the
// components of the animator's own object. Evaluated once a frame in the animation phase, on game time.
//
// A disabled animator neither evaluates nor fires events; parameters set meanwhile are kept, and so is its
// state. An object that becomes inactive starts its animator over in the default state when it is shown
// again (its parameters are kept).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Component.h"

namespace eng {

enum class AnimatorParameterKind : std::uint8_t { Float, Int, Bool, Trigger };

enum class AnimatorConditionOp : std::uint8_t {
    If,     // bool or trigger set
    IfNot,  // bool clear
    Greater,
    Less,
    Equals,
    NotEquals,
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionOp op = AnimatorConditionOp::If;
    float value = 0;

    static AnimatorCondition Trigger(std::string name) {
        return {std::move(name), AnimatorConditionOp::If, 0};
    }
    static AnimatorCondition Bool(std::string name, bool set) {
        return {std::move(name), set ? AnimatorConditionOp::If : AnimatorConditionOp::IfNot, 0};
    }
};

class Animator final : public Behaviour<Animator> {
public:
    using Kind = AnimatorParameterKind;
    using Op = AnimatorConditionOp;
    // The source name of transitions that may leave any state.
    static constexpr std::string_view kAnyState = "Any";

    float speed = 1.0f;      // playback rate of every clip
    float rigWeight = 0.0f;  // 0..1: how far the carry pose is blended in (read by the game's pose code)

    // --- content ---
    void AddParameter(std::string name, Kind kind, float defaultValue = 0);
    // The first state added is the default one. A clip length of 0 or less ends at once.
    void AddState(std::string name, float clipLength, bool loop);
    void SetDefaultState(std::string_view state);
    // `from` may be kAnyState (never back into the state it is in). Every condition must hold and, with an
    // exit time (normalised: 1 = the clip's end), the clip must have reached it; a looping clip passes an
    // exit time below 1 once per loop. A transition without conditions waits for exit time 1. The triggers
    // among its conditions are consumed when it is taken.
    void AddTransition(std::string_view from, std::string_view to, std::vector<AnimatorCondition> conditions,
                       std::optional<float> exitTime = std::nullopt);
    // An event at `seconds` into the state's clip (clamped to the clip); a looping clip fires it every loop.
    void AddEvent(std::string_view state, float seconds, std::string name, int argument = 0);
    void AddEventNormalized(std::string_view state, float normalizedTime, std::string name, int argument = 0);

    // --- parameters: an unknown name (or one of another kind) warns once and changes nothing ---
    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);  // a trigger too
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const;
    bool GetBool(std::string_view name) const;  // a trigger too: whether it is still waiting
    bool HasParameter(std::string_view name) const { return FindParameter(name) >= 0; }

    // --- playback ---
    const std::string& currentState() const;  // "" without states
    bool IsInState(std::string_view state) const { return currentState() == state; }
    // Seconds into the current state (keeps counting past the end of a clip that does not loop).
    float stateTime() const { return time_; }
    // Clip lengths into the current state: 0.5 halfway, 1 at the end, 2.5 halfway through a third loop.
    float normalizedTime() const;
    // Jumps to a state at once, from its start.
    void Play(std::string_view state);
    // One step of `dt` game seconds: a transition, then the clip advances and its events fire.
    void Evaluate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "Animator"; }

private:
    friend class AnimatorSystem;

    struct Parameter {
        std::string name;
        Kind kind;
        float value;
    };
    struct Event {
        float time;  // seconds
        std::string name;
        int argument;
        bool warned = false;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<AnimatorCondition> conditions;
        std::optional<float> exitTime;
    };
    // What choosing a transition reads, apart from the names: a small record per transition (`routes_`,
    // by the transition's index) and one per condition (`tests_`, each transition's in a run of its own),
    // so that a step reads a few lines rather than every transition's and condition's own arrays.
    struct Test {
        int parameter;  // -1: none by that name; looked up as parameters are declared
        Op op;
        float value;
    };
    struct Route {
        int from;  // -1: any state
        int to;
        float exitTime;  // with hasExitTime
        bool hasExitTime;
        std::uint32_t firstTest;
        std::uint32_t testCount;
    };
    struct State {
        std::string name;
        float length;
        bool loop;
        std::vector<Event> events;  // by time
    };

    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    Parameter* Writable(std::string_view name, Kind kind, bool triggerToo = false);
    const Parameter* Readable(std::string_view name, Kind kind, bool triggerToo = false) const;
    std::string ObjectName() const;
    void WarnOnce(std::string_view what, std::string_view name) const;
    void ResolveConditions(std::size_t transition);
    bool Holds(const Test& test) const;
    bool ExitTimeReached(const Route& route) const;
    int ChooseTransition() const;
    void Enter(int state);
    void FireEvents(float from, float to, bool includeFrom);
    bool Dispatch(const Event& e);

    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<Route> routes_;
    std::vector<Test> tests_;
    int default_ = -1;
    int current_ = -1;
    float time_ = 0;
    float previousTime_ = 0;   // where the last step started, for exit times of looping clips
    bool justEntered_ = true;  // the next step fires events at time 0 too
    bool evaluated_ = false;
    std::uint32_t entries_ = 0;  // counts state changes, so events stop when a handler changes state
    mutable std::vector<std::string> warned_;
    RegistrySlot slot_;
};

}  // namespace eng
