/*
 * Checks the easing curves as plain functions from time to progress. One table compares Evaluate
 * with known values, mostly at the quarter points. The next tests check properties instead of
 * values: exact ends, clamping, continuity and the symmetry between the in, out and in-out forms.
 * The last two cover the text side, where EaseName and EaseFromName must undo each other and
 * unknown spellings must be refused. The tests share constant tables but no changing state, so
 * they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "engine/tween/Ease.h"

namespace eng {
namespace {

// Turns a loop index into a curve. The loops up to kEaseCount rely on the enumerators being
// numbered from 0 without gaps; a gap would make them test a number that names no curve.
Ease EaseAt(int i) {
    return static_cast<Ease>(i);
}

// The name is copied into a std::string first because a string_view cannot be joined with +.
// std::to_string prints six decimals, enough to tell apart the 0.0001 steps of the continuity
// test.
std::string Trace(Ease ease, float t) {
    return std::string(EaseName(ease)) + " at " + std::to_string(t);
}

// One known point of a curve. For example OutBounce at 0.5 lies in the second bounce, between
// 1/2.75 and 2/2.75, and gives 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75 = 0.765625.
struct Sample {
    Ease ease;
    float t;
    float expected;
};

// Worked from the closed forms, e.g. InElastic(0.5) = -2^-5 sin(-0.575 * 2pi / 0.3) = -1/64.
// clang-format off
constexpr Sample kSamples[] = {
    {Ease::Linear, 0.25f, 0.25f}, {Ease::Linear, 0.5f, 0.5f}, {Ease::Linear, 0.75f, 0.75f},
    {Ease::InSine, 0.25f, 0.076120f}, {Ease::InSine, 0.5f, 0.292893f}, {Ease::InSine, 0.75f, 0.617317f},
    {Ease::OutSine, 0.25f, 0.382683f}, {Ease::OutSine, 0.5f, 0.707107f}, {Ease::OutSine, 0.75f, 0.923880f},
    {Ease::InOutSine, 0.25f, 0.146447f}, {Ease::InOutSine, 0.5f, 0.5f}, {Ease::InOutSine, 0.75f, 0.853553f},
    {Ease::InQuad, 0.25f, 0.0625f}, {Ease::InQuad, 0.5f, 0.25f}, {Ease::InQuad, 0.75f, 0.5625f},
    {Ease::OutQuad, 0.25f, 0.4375f}, {Ease::OutQuad, 0.5f, 0.75f}, {Ease::OutQuad, 0.75f, 0.9375f},
    {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.5f, 0.5f}, {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.25f, 0.015625f}, {Ease::InCubic, 0.5f, 0.125f}, {Ease::InCubic, 0.75f, 0.421875f},
    {Ease::OutCubic, 0.25f, 0.578125f}, {Ease::OutCubic, 0.5f, 0.875f}, {Ease::OutCubic, 0.75f, 0.984375f},
    {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutCubic, 0.5f, 0.5f}, {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InQuart, 0.25f, 0.00390625f}, {Ease::InQuart, 0.5f, 0.0625f}, {Ease::InQuart, 0.75f, 0.31640625f},
    {Ease::OutQuart, 0.25f, 0.68359375f}, {Ease::OutQuart, 0.5f, 0.9375f}, {Ease::OutQuart, 0.75f, 0.99609375f},
    {Ease::InOutQuart, 0.25f, 0.03125f}, {Ease::InOutQuart, 0.5f, 0.5f}, {Ease::InOutQuart, 0.75f, 0.96875f},
    {Ease::InQuint, 0.25f, 0.0009765625f}, {Ease::InQuint, 0.5f, 0.03125f}, {Ease::InQuint, 0.75f, 0.2373046875f},
    {Ease::OutQuint, 0.25f, 0.7626953125f}, {Ease::OutQuint, 0.5f, 0.96875f}, {Ease::OutQuint, 0.75f, 0.9990234375f},
    {Ease::InOutQuint, 0.25f, 0.015625f}, {Ease::InOutQuint, 0.5f, 0.5f}, {Ease::InOutQuint, 0.75f, 0.984375f},
    {Ease::InExpo, 0.25f, 0.005524f}, {Ease::InExpo, 0.5f, 0.03125f}, {Ease::InExpo, 0.75f, 0.176777f},
    {Ease::OutExpo, 0.25f, 0.823223f}, {Ease::OutExpo, 0.5f, 0.96875f}, {Ease::OutExpo, 0.75f, 0.994476f},
    {Ease::InOutExpo, 0.25f, 0.015625f}, {Ease::InOutExpo, 0.5f, 0.5f}, {Ease::InOutExpo, 0.75f, 0.984375f},
    {Ease::InCirc, 0.25f, 0.031754f}, {Ease::InCirc, 0.5f, 0.133975f}, {Ease::InCirc, 0.75f, 0.338562f},
    {Ease::OutCirc, 0.25f, 0.661438f}, {Ease::OutCirc, 0.5f, 0.866025f}, {Ease::OutCirc, 0.75f, 0.968246f},
    {Ease::InOutCirc, 0.25f, 0.066987f}, {Ease::InOutCirc, 0.5f, 0.5f}, {Ease::InOutCirc, 0.75f, 0.933013f},
    {Ease::InElastic, 0.25f, -0.005524f}, {Ease::InElastic, 0.5f, -0.015625f}, {Ease::InElastic, 0.75f, 0.088388f},
    {Ease::OutElastic, 0.25f, 0.911612f}, {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::OutElastic, 0.75f, 1.005524f},
    {Ease::InOutElastic, 0.25f, 0.011969f}, {Ease::InOutElastic, 0.5f, 0.5f}, {Ease::InOutElastic, 0.75f, 0.988031f},
    {Ease::InBack, 0.25f, -0.064137f}, {Ease::InBack, 0.5f, -0.087698f}, {Ease::InBack, 0.75f, 0.182590f},
    {Ease::OutBack, 0.25f, 0.817410f}, {Ease::OutBack, 0.5f, 1.087698f}, {Ease::OutBack, 0.75f, 1.064137f},
    {Ease::InOutBack, 0.25f, -0.099682f}, {Ease::InOutBack, 0.5f, 0.5f}, {Ease::InOutBack, 0.75f, 1.099682f},
    {Ease::InBounce, 0.25f, 0.02734375f}, {Ease::InBounce, 0.5f, 0.234375f}, {Ease::InBounce, 0.75f, 0.52734375f},
    {Ease::OutBounce, 0.25f, 0.47265625f}, {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.75f, 0.97265625f},
    // The last bounce, which none of the quarter points reaches.
    {Ease::OutBounce, 0.95f, 0.984531f},
    {Ease::InOutBounce, 0.25f, 0.1171875f}, {Ease::InOutBounce, 0.5f, 0.5f}, {Ease::InOutBounce, 0.75f, 0.8828125f},
};
// clang-format on

TEST(EaseTest, MatchesTheClosedForms) {
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(Trace(s.ease, s.t));
        // The irrational values in the table are rounded to six decimals, so the tolerance has to
        // cover that rounding as well as float error in Evaluate.
        EXPECT_NEAR(Evaluate(s.ease, s.t), s.expected, 1e-5f);
    }
}

TEST(EaseTest, EndsAreExactAndInputIsClamped) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = EaseAt(i);
        SCOPED_TRACE(EaseName(e));
        // The ends are compared exactly, because a curve built on sines or powers could otherwise
        // finish a rounding error away from 0 or 1.
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        // Negative zero equals zero in this comparison, so the sign of the result is not checked
        // here.
        EXPECT_EQ(Evaluate(e, -0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, -0.3f), 0.0f);
        EXPECT_EQ(Evaluate(e, -kInf), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.7f), 1.0f);
        EXPECT_EQ(Evaluate(e, kInf), 1.0f);
        // NaN fails every ordered comparison, so a clamp written with < and > alone can let it
        // through. The rule is that it counts as the start.
        EXPECT_EQ(Evaluate(e, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

// The exact ends must not be hiding a curve that jumps: every curve is continuous on [0, 1] (expo's classic
// 2^-10 start is the only step, and it is far below the bound).
TEST(EaseTest, CurvesHaveNoJumps) {
    constexpr int kSteps = 10000;
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = EaseAt(i);
        float previous = Evaluate(e, 0.0f);
        float worst = 0.0f;
        float worstAt = 0.0f;
        for (int k = 1; k <= kSteps; ++k) {
            const float t = static_cast<float>(k) / kSteps;
            const float v = Evaluate(e, t);
            // This must come before the comparison below: a NaN difference is never greater than
            // worst, so it would go unnoticed.
            ASSERT_TRUE(std::isfinite(v)) << Trace(e, t);
            if (std::abs(v - previous) > worst) {
                worst = std::abs(v - previous);
                worstAt = t;
            }
            previous = v;
        }
        // The bound has to leave room for steep but continuous curves. InCirc is the tight case:
        // its last step, from 0.9999 to 1, climbs about sqrt(0.0002) = 0.0141.
        EXPECT_LT(worst, 0.02f) << Trace(e, worstAt);
    }
}

// The three forms of one curve shape, grouped so that each can be checked against the others.
// Linear has no such forms and is left out.
struct Family {
    Ease in;
    Ease out;
    Ease inOut;
};

constexpr Family kFamilies[] = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

// Out is In played backwards, and In-out is point-symmetric about (0.5, 0.5).
TEST(EaseTest, OutMirrorsInAndInOutIsSymmetric) {
    constexpr float kTimes[] = {0.05f, 0.2f, 0.35f, 0.5f, 0.6f, 0.8f, 0.93f};
    for (const Family& f : kFamilies) {
        for (float t : kTimes) {
            SCOPED_TRACE(Trace(f.in, t));
            // With InQuad at t = 0.25, the right side is 1 - 0.75^2 = 0.4375, which is also the
            // OutQuad sample in the table.
            EXPECT_NEAR(Evaluate(f.out, t), 1.0f - Evaluate(f.in, 1.0f - t), 1e-5f);
            // At t = 0.5 this compares a value with one minus itself, which forces the curve
            // through 0.5.
            EXPECT_NEAR(Evaluate(f.inOut, t), 1.0f - Evaluate(f.inOut, 1.0f - t), 1e-5f);
        }
    }
}

TEST(EaseTest, NamesRoundTripAndAreUnique) {
    // The set holds views, not copies, so the text behind a name must outlive the loop pass that
    // read it.
    std::set<std::string_view> seen;
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = EaseAt(i);
        const std::string_view name = EaseName(e);
        EXPECT_FALSE(name.empty()) << i;
        EXPECT_TRUE(seen.insert(name).second) << name;
        EXPECT_EQ(EaseFromName(name), e) << name;
    }
    // kEaseCount is one past the last valid index, so this is the out-of-range case and not a
    // curve.
    EXPECT_EQ(EaseName(static_cast<Ease>(kEaseCount)), "");
}

// The round trip above would still pass if a curve were renamed, since both directions would
// change together. Literal spellings here make such a rename fail.
TEST(EaseTest, SceneDataSpellings) {
    const std::pair<const char*, Ease> kSpelled[] = {
        {"Linear", Ease::Linear},     {"InSine", Ease::InSine},
        {"OutSine", Ease::OutSine},   {"InOutCubic", Ease::InOutCubic},
        {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce},
        {"OutQuad", Ease::OutQuad},   {"InOutElastic", Ease::InOutElastic},
    };
    for (const auto& [name, ease] : kSpelled) {
        EXPECT_EQ(EaseName(ease), name);
        EXPECT_EQ(EaseFromName(name), ease) << name;
    }
    // Matching is exact: a wrong capital, a trailing or inner space, or a missing prefix gives no
    // curve instead of the nearest one.
    for (const char* unknown : {"", "outBounce", "OutBounce ", "Bounce", "Out Bounce", "Unset"}) {
        EXPECT_EQ(EaseFromName(unknown), std::nullopt) << '"' << unknown << '"';
    }
}

}  // namespace
}  // namespace eng
