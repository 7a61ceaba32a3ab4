/*
 * Turns the event of the closed box's opening animation into OnAnimEndEvent on the panel. Unlike
 * CopperBox it checks the state name, so events of other states are ignored, and a Ref covers the
 * component having gone.
 */
#include "ads/OfferwallBoxPanel2Box.h"

#include "ads/OfferwallBoxPanel.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void OfferwallBoxPanel2Box::Awake()
{
    auto* animator = gameObject().GetComponent<engine::Animator>();
    if (!animator) {
        engine::Log::Warn("OfferwallBoxPanel2Box: '{}' has no animation player", gameObject().Name());
        return;
    }
    engine::Ref<OfferwallBoxPanel2Box> self(this);
    animator->OnAnimationEvent([self](const std::string& state) {
        OfferwallBoxPanel2Box* relay = self.get();
        if (relay && state == OfferwallBoxPanel::kCloseState && relay->offerwallBoxPanel)
            relay->offerwallBoxPanel->OnAnimEndEvent();
    });
}
