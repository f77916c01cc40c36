/*
 * Runs a state machine over clips: names are turned into indices while the content is declared,
 * and each step then works on the indices. Evaluate picks at most one transition, enters its
 * target, advances the clip time and hands the events passed on the way to the object's other
 * components. States must be added before the transitions and events that name them, whereas
 * parameters may come later. Every change of state goes through Enter, whose counter tells a
 * running event pass that its state has ended.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {

namespace {
// Gives currentState() something to return by reference when there is no state.
const std::string kNoState;
}

// --- content ---

void Animator::AddParameter(std::string name, Kind kind, float defaultValue) {
    if (HasParameter(name)) {
        Debug::LogWarning("Animator on '" + ObjectName() + "': parameter '" + name + "' is declared twice");
        return;
    }
    // All kinds share one float, so the default is brought into the form its kind expects: 2.6
    // becomes 3 for an int, and 0.5 becomes 1 for a bool or trigger.
    if (kind == Kind::Int) defaultValue = std::round(defaultValue);
    if (kind == Kind::Bool || kind == Kind::Trigger) defaultValue = defaultValue != 0 ? 1.0f : 0.0f;
    parameters_.push_back({std::move(name), kind, defaultValue});
    // Transitions added earlier may name this parameter; their tests hold -1 until this pass finds
    // it.
    for (std::size_t i = 0; i < transitions_.size(); ++i) ResolveConditions(i);
}

void Animator::AddState(std::string name, float clipLength, bool loop) {
    if (FindState(name) >= 0) {
        Debug::LogWarning("Animator on '" + ObjectName() + "': state '" + name + "' is declared twice");
        return;
    }
    states_.push_back({std::move(name), std::max(0.0f, clipLength), loop, {}});
    if (default_ < 0) SetDefaultState(states_.back().name);
}

void Animator::SetDefaultState(std::string_view state) {
    const int i = FindState(state);
    if (i < 0) {
        WarnOnce("state", state);
        return;
    }
    default_ = i;
    // Until the first evaluation a new default also becomes the current state. After that it
    // matters only when the object is hidden and starts over.
    if (!evaluated_) Enter(i);
}

void Animator::AddTransition(std::string_view from, std::string_view to,
                             std::vector<AnimatorCondition> conditions, std::optional<float> exitTime) {
    // Here -1 means any state, but FindState also returns -1 for an unknown name, so the checks
    // below compare the name as well.
    const int f = from == kAnyState ? -1 : FindState(from);
    const int t = FindState(to);
    if ((f < 0 && from != kAnyState) || t < 0) {
        WarnOnce("state", f < 0 && from != kAnyState ? from : to);
        return;
    }
    // With neither conditions nor an exit time the transition would be taken on the very next
    // step, so it waits for the clip's end.
    if (conditions.empty() && !exitTime) exitTime = 1.0f;
    // The run of tests starts where tests_ ends now, so the route must be stored before its tests
    // are appended. With 3 tests present and 2 conditions, firstTest is 3 and the run covers
    // indices 3 and 4. routes_ and transitions_ grow together, so one index means the same
    // transition in both.
    routes_.push_back({f, t, exitTime.value_or(0.0f), exitTime.has_value(),
                       static_cast<std::uint32_t>(tests_.size()),
                       static_cast<std::uint32_t>(conditions.size())});
    for (const AnimatorCondition& c : conditions) tests_.push_back({-1, c.op, c.value});
    transitions_.push_back({f, t, std::move(conditions), exitTime});
    ResolveConditions(transitions_.size() - 1);
}

// Looks up the parameter of each condition by name and stores its index in the matching test:
// condition k belongs to test firstTest + k. Running it again is harmless, because parameters are
// only appended and keep their indices.
void Animator::ResolveConditions(std::size_t transition) {
    const Route& route = routes_[transition];
    const std::vector<AnimatorCondition>& conditions = transitions_[transition].conditions;
    for (std::size_t k = 0; k < conditions.size(); ++k)
        tests_[route.firstTest + k].parameter = FindParameter(conditions[k].parameter);
}

void Animator::AddEvent(std::string_view state, float seconds, std::string name, int argument) {
    const int i = FindState(state);
    if (i < 0) {
        WarnOnce("state", state);
        return;
    }
    State& s = states_[static_cast<std::size_t>(i)];
    Event e{std::clamp(seconds, 0.0f, s.length), std::move(name), argument};
    // Kept by time; events at the same time fire in the order they were added.
    auto at = std::upper_bound(s.events.begin(), s.events.end(), e.time,
                               [](float t, const Event& other) { return t < other.time; });
    s.events.insert(at, std::move(e));
}

void Animator::AddEventNormalized(std::string_view state, float normalizedTime, std::string name,
                                  int argument) {
    // The state is looked up here for its length: 0.25 of a 2-second clip becomes 0.5 seconds.
    // AddEvent then clamps and sorts as usual.
    const int i = FindState(state);
    if (i < 0) {
        WarnOnce("state", state);
        return;
    }
    AddEvent(state, normalizedTime * states_[static_cast<std::size_t>(i)].length, std::move(name), argument);
}

// --- parameters ---

int Animator::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string Animator::ObjectName() const {
    return gameObject().name();
}

// Remembers each pair of what was missing and its name, so a call repeated every frame logs one
// line per animator. The list is mutable because the const getters warn too.
void Animator::WarnOnce(std::string_view what, std::string_view name) const {
    std::string key = std::string(what) + ":" + std::string(name);
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Debug::LogWarning("Animator on '" + ObjectName() + "' has no " + std::string(what) + " '" +
                      std::string(name) + "'");
}

// Finds a parameter that may be used as this kind. A parameter of another kind is treated like a
// missing one, except that triggerToo lets the bool calls reach triggers.
Animator::Parameter* Animator::Writable(std::string_view name, Kind kind, bool triggerToo) {
    const int i = FindParameter(name);
    Parameter* p = i >= 0 ? &parameters_[static_cast<std::size_t>(i)] : nullptr;
    if (p && (p->kind == kind || (triggerToo && p->kind == Kind::Trigger))) return p;
    WarnOnce(kind == Kind::Float  ? "float parameter"
             : kind == Kind::Int  ? "int parameter"
             : kind == Kind::Bool ? "bool parameter"
                                  : "trigger",
             name);
    return nullptr;
}

// The cast is sound because Writable changes nothing but the mutable list of warnings, and the
// result is const again.
const Animator::Parameter* Animator::Readable(std::string_view name, Kind kind, bool triggerToo) const {
    return const_cast<Animator*>(this)->Writable(name, kind, triggerToo);
}

void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p = Writable(name, Kind::Float)) p->value = value;
}
void Animator::SetInt(std::string_view name, int value) {
    // A float holds whole numbers exactly up to 16,777,216; larger ones may be rounded.
    if (auto* p = Writable(name, Kind::Int)) p->value = static_cast<float>(value);
}
void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = Writable(name, Kind::Bool, true)) p->value = value ? 1.0f : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
    if (auto* p = Writable(name, Kind::Trigger)) p->value = 1.0f;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = Writable(name, Kind::Trigger)) p->value = 0.0f;
}
float Animator::GetFloat(std::string_view name) const {
    const auto* p = Readable(name, Kind::Float);
    return p ? p->value : 0.0f;
}
int Animator::GetInt(std::string_view name) const {
    const auto* p = Readable(name, Kind::Int);
    return p ? static_cast<int>(p->value) : 0;
}
bool Animator::GetBool(std::string_view name) const {
    const auto* p = Readable(name, Kind::Bool, true);
    return p && p->value != 0;
}

// --- playback ---

const std::string& Animator::currentState() const {
    return current_ >= 0 ? states_[static_cast<std::size_t>(current_)].name : kNoState;
}

float Animator::normalizedTime() const {
    if (current_ < 0) return 0;
    const float length = states_[static_cast<std::size_t>(current_)].length;
    // A clip without length counts as finished from the start, which also avoids dividing by zero.
    return length > 0 ? time_ / length : 1.0f;
}

void Animator::Play(std::string_view state) {
    const int i = FindState(state);
    if (i < 0) {
        WarnOnce("state", state);
        return;
    }
    Enter(i);
}

// Also restarts the state it is already in. The counter goes up even then, so FireEvents notices a
// restart that the state index alone would not show.
void Animator::Enter(int state) {
    current_ = state;
    time_ = 0;
    previousTime_ = 0;
    justEntered_ = true;
    ++entries_;
}

bool Animator::Holds(const Test& c) const {
    // A condition on an undeclared parameter fails whatever its operator, IfNot included, so its
    // transition stays closed until the parameter is declared.
    if (c.parameter < 0) return false;
    const Parameter& p = parameters_[static_cast<std::size_t>(c.parameter)];
    switch (c.op) {
        case Op::If:
            return p.value != 0;
        case Op::IfNot:
            return p.value == 0;
        case Op::Greater:
            return p.value > c.value;
        case Op::Less:
            return p.value < c.value;
        case Op::Equals:
            // Ints are compared as whole numbers, so a condition value of 1.6 equals 2. Greater
            // and Less use the value as written.
            return p.kind == Kind::Int ? std::lround(p.value) == std::lround(c.value) : p.value == c.value;
        case Op::NotEquals:
            return p.kind == Kind::Int ? std::lround(p.value) != std::lround(c.value) : p.value != c.value;
    }
    return false;
}

bool Animator::ExitTimeReached(const Route& t) const {
    if (!t.hasExitTime) return true;
    const State& s = states_[static_cast<std::size_t>(current_)];
    const float exit = t.exitTime;
    if (s.length <= 0) return true;
    const float now = time_ / s.length;
    // The time is not wrapped at the end of a loop, so an exit time of 1 or more stays reached
    // once passed, even for a looping clip.
    if (!s.loop || exit >= 1.0f) return now >= exit;
    // A looping clip passes an exit time below 1 once per loop: only during the step that crossed it.
    const float before = previousTime_ / s.length;
    // Subtracting the exit time makes the floor go up exactly when it is crossed. With a 2-second
    // clip and exit 0.25, a step from 0.4 s to 0.6 s gives floor(-0.05) = -1 and floor(0.05) = 0,
    // so it is reached; the step from 0.6 s to 0.8 s gives 0 and 0, so it is not.
    return justEntered_ ? false : std::floor(before - exit) < std::floor(now - exit);
}

int Animator::ChooseTransition() const {
    // Transitions from any state come first, then the current state's, each in the order they were added.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < routes_.size(); ++i) {
            const Route& t = routes_[i];
            // The first pass skips a transition into the current state, which would otherwise
            // restart it on each step while its conditions hold. The second pass lets a state lead
            // back to itself if it was added that way.
            if (pass == 0 ? (t.from != -1 || t.to == current_) : t.from != current_) continue;
            if (!ExitTimeReached(t)) continue;
            bool all = true;
            for (std::uint32_t k = 0; all && k < t.testCount; ++k) all = Holds(tests_[t.firstTest + k]);
            if (all) return static_cast<int>(i);
        }
    }
    return -1;
}

void Animator::Evaluate(float dt) {
    if (current_ < 0 || !isActiveAndEnabled()) return;
    evaluated_ = true;
    // Chosen before the clip advances, so exit times are judged by the time the previous step
    // reached.
    const int chosen = ChooseTransition();
    if (chosen >= 0) {
        const Route& t = routes_[static_cast<std::size_t>(chosen)];
        // Resets just the triggers this transition tested; others stay set until a transition uses
        // them or they are reset.
        for (std::uint32_t k = 0; k < t.testCount; ++k) {
            const int p = tests_[t.firstTest + k].parameter;
            if (p >= 0 && parameters_[static_cast<std::size_t>(p)].kind == Kind::Trigger)
                parameters_[static_cast<std::size_t>(p)].value = 0;
        }
        Enter(t.to);
    }
    const float from = time_;
    const bool includeFrom = justEntered_;
    previousTime_ = time_;
    // A negative step counts as zero, so a clip never runs backwards. A state entered above
    // already advances by this step.
    time_ += std::max(0.0f, dt * speed);
    justEntered_ = false;
    FireEvents(from, time_, includeFrom);
}

void Animator::FireEvents(float from, float to, bool includeFrom) {
    const std::uint32_t entry = entries_;
    const auto index = static_cast<std::size_t>(current_);
    const float length = states_[index].length;
    const bool loop = states_[index].loop && length > 0;
    const long firstLoop = loop ? static_cast<long>(std::floor(from / length)) : 0;
    const long lastLoop = loop ? static_cast<long>(std::floor(to / length)) : 0;
    for (long l = firstLoop; l <= lastLoop; ++l) {
        const float base = loop ? static_cast<float>(l) * length : 0.0f;
        for (std::size_t i = 0; i < states_[index].events.size(); ++i) {
            const float at = base + states_[index].events[i].time;
            if (at > to || at < from || (at == from && !includeFrom)) continue;
            // A handler may add events or states and so move these arrays. The copy keeps the name
            // valid during the call, and the arrays are indexed afresh rather than held by
            // reference.
            const Event copy = states_[index].events[i];
            if (!Dispatch(copy) && !states_[index].events[i].warned) {
                states_[index].events[i].warned = true;
                Debug::LogWarning("Animation event '" + copy.name + "' on '" + ObjectName() +
                                  "' has no receiver");
            }
            // A handler may switch the animator off, hide or destroy its object, or change the state;
            // the step begins switched on in its state, so only a handler can end it.
            if (entries_ != entry || !isActiveAndEnabled()) return;
        }
    }
}

// Offers the event to the components in order and stops at the first that accepts it, so later
// ones do not see it.
bool Animator::Dispatch(const Event& e) {
    Object& object = gameObject();
    // By index: a handler may add components. (Destruction waits for the purge, so nothing goes meanwhile.)
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        if (c != this && c->OnAnimationEvent(e.name, e.argument)) return true;
    }
    return false;
}

// --- activity ---

void Animator::OnEnable() {
    world().GetSystem<AnimatorSystem>().Add(*this);
}

// Entering the default state here also marks it as just entered, so its events at time 0 fire
// again once the object is shown and evaluated.
void Animator::OnDisable() {
    world().GetSystem<AnimatorSystem>().Remove(*this);
    // Hidden (rather than switched off): shown again, it starts over from the default state.
    if (!gameObject().activeInTree() && default_ >= 0) Enter(default_);
}

}  // namespace eng
