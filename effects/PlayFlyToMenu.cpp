#include "effects/PlayFlyToMenu.h"

#include "effects/CoinShower.h"
#include "engine/core/Log.h"

#include <utility>

void PlayFlyToMenu::OnAnimatorFlyToGold(engine::Vec3 startPos, int n, std::function<void()> action)
{
    engine::GameObject* parent = topPanel ? topPanel.get() : &gameObject();
    if (!target)
        engine::Log::Warn("PlayFlyToMenu: no target; the coins fly to the origin");
    engine::Vec3 targetPos = target ? target->transform().Position() : engine::Vec3 {};
    count = n;
    if (n <= 0) {
        // Nothing to show, but whoever waits for the shower must still go on.
        if (action)
            action();
        return;
    }
    // The action is shared by every coin and runs when the count of coins in flight reaches 0.
    auto shared = std::make_shared<std::function<void()>>(std::move(action));
    engine::Ref<PlayFlyToMenu> self = this;
    for (int i = 0; i < n; ++i) {
        CoinShower::FlyOne(parent->transform(), sprite, startPos, targetPos, [self, shared] {
            if (!self)
                return;
            if (--self->count <= 0 && *shared) {
                auto run = std::move(*shared);
                *shared = nullptr;
                run();
            }
        });
    }
}
