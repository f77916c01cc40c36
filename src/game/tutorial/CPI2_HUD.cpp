/*
 * Runs the question bubble as one timed coroutine per pass. Setup resets the scales, hides the
 * marks and the hint and starts Pass, which pops up the bubble, the hint and the mark in turn and
 * then shrinks the parent away. Index 1 ends by calling Setup(0); index 0 goes on to the cars and
 * the panel.
 */
#include "game/tutorial/CPI2_HUD.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace game {

void CPI2_HUD::Setup(int index) {
    // A finished pass leaves the parent at scale zero, so without this reset the second bubble
    // would stay invisible.
    if (eng::Transform* parent = transform().parent()) parent->SetLocalScale(eng::Vec3(1));
    if (yes) yes->SetActive(false);
    if (no) no->SetActive(false);
    transform().SetLocalScale(eng::Vec3(0));
    if (eng::Object* hint = gameObject().Child(0)) hint->SetActive(false);
    if (index == 0)
        if (auto* image = GetComponent<eng::Image>()) image->sprite = secondSprite;
    StopRoutine(pass_);
    pass_ = StartRoutine(Pass(index));
}

eng::Routine CPI2_HUD::Pass(int index) {
    co_await eng::WaitSeconds(1.0);
    eng::Tween::Scale(transform(), eng::Vec3(1), duration).SetEase(scaleEase);
    co_await eng::WaitSeconds(duration);
    if (eng::Object* hint = gameObject().Child(0)) Pop(*hint);
    co_await eng::WaitSeconds(duration);
    SetAnimator(true);
    // The two pops are taken out of a four second total: at 0.7 each, 2.6 seconds of wobble remain
    // before the mark.
    co_await eng::WaitSeconds(4.0 - 2.0 * duration);
    SetAnimator(false);
    if (eng::Object* mark = (index == 1 ? yes : no).get()) Pop(*mark);
    co_await eng::WaitSeconds(2.0);
    if (eng::Transform* parent = transform().parent()) eng::Tween::Scale(*parent, eng::Vec3(0), duration);
    co_await eng::WaitSeconds(duration);
    if (index == 1) {
        Setup(0);
        co_return;
    }
    if (cars) cars->SetActive(true);
    co_await eng::WaitSeconds(6.0 + duration);
    if (adPanel) adPanel->SetActive(true);
}

void CPI2_HUD::Pop(eng::Object& o) const {
    o.SetActive(true);
    o.transform().SetLocalScale(eng::Vec3(0));
    eng::Tween::Scale(o.transform(), eng::Vec3(1), duration).SetEase(scaleEase);
}

void CPI2_HUD::Remove(eng::Object& o) {
    o.SetActive(false);
}

void CPI2_HUD::SetAnimator(bool on) const {
    if (eng::Object* parent = gameObject().parentObject())
        if (auto* animator = parent->GetComponent<eng::Animator>()) animator->SetEnabled(on);
}

}  // namespace game
