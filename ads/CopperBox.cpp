/*
 * Relays any animation event on this object to the panel, whatever the event's name. The handler
 * holds a Ref, so an event arriving after the component has gone does nothing.
 */
#include "ads/CopperBox.h"

#include "ads/OfferwallBoxPanel.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void CopperBox::Awake()
{
    auto* animator = gameObject().GetComponent<engine::Animator>();
    if (!animator) {
        engine::Log::Warn("CopperBox: '{}' has no animation player", gameObject().Name());
        return;
    }
    engine::Ref<CopperBox> self(this);
    animator->OnAnimationEvent([self](const std::string&) {
        CopperBox* relay = self.get();
        if (relay && relay->offerwallBoxPanel)
            relay->offerwallBoxPanel->OnOpenTouchCardButtonEvent();
    });
}
