/*
 * Flies a button along tweened waypoints and handles the one tap it accepts. Start runs OnPlay,
 * whose single leg ends by calling Move, and Move puts an endless loop in se in place of that
 * first sequence. The tap pauses whichever sequence is in se, records the touch, destroys the
 * button and opens the reward.
 */
#include "rewards/BalluteButtonPanel.h"

#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"

using namespace engine;

void BalluteButtonPanel::Start()
{
    OnPlay();
}

void BalluteButtonPanel::OnDestroy()
{
    se.Kill();
}

void BalluteButtonPanel::OnPlay()
{
    if (!btn || !right2) {
        Log::Warn("BalluteButtonPanel: the balloon or its waypoint right2 is missing");
        return;
    }
    leg = 0;
    firstDuration = Random::Range(kFirstLegMin, kFirstLegMax);
    // The callbacks hold a Ref instead of this, so one that runs after the panel has gone finds
    // null and does nothing.
    Ref<BalluteButtonPanel> self(this);
    se = Sequence::Create();
    se.Append(
        Tweens::LocalMove(btn->transform(), right2->LocalPosition(), firstDuration).SetEase(Ease::OutQuad));
    se.OnComplete([self] {
        if (BalluteButtonPanel* panel = self.get())
            panel->Move();
    });
    se.SetTarget(this);
}

void BalluteButtonPanel::Move()
{
    const std::array<Transform*, kLegs> points { left, top, right, left2, bottom, right2 };
    if (!btn)
        return;
    for (Transform* point : points) {
        if (!point) {
            Log::Warn("BalluteButtonPanel: a waypoint of the balloon's loop is missing");
            return;
        }
    }
    Ref<BalluteButtonPanel> self(this);
    se = Sequence::Create();
    for (int i = 0; i < kLegs; ++i) {
        durations[static_cast<size_t>(i)] = Random::Range(kLegMin, kLegMax);
        // This runs before its own move, so leg already reads 1 while the balloon heads for left,
        // and lap is 1 throughout the first loop.
        se.AppendCallback([self, i] {
            if (BalluteButtonPanel* panel = self.get()) {
                panel->leg = i + 1;
                if (i == 0)
                    ++panel->lap;
            }
        });
        se.Append(Tweens::LocalMove(btn->transform(), points[static_cast<size_t>(i)]->LocalPosition(),
            durations[static_cast<size_t>(i)])
                      .SetEase(Ease::InOutQuint));
    }
    se.SetLoops(-1, LoopType::Restart);
    se.SetTarget(this);
}

void BalluteButtonPanel::OnClickBtn()
{
    if (touched)
        return;
    touched = true;
    // The sequence must stop before the button is destroyed, because its tweens move that button's
    // transform.
    se.Pause();
    SaveManager::Touch_Ballute(1);
    if (btn) {
        GameObject::Destroy(btn);
        btn = nullptr;
    }
    if (openBallutePanel)
        openBallutePanel();
    else
        Log::Warn("BalluteButtonPanel: no switchboard to open the balloon reward");
}
