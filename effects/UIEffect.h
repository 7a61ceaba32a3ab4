#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
struct Sprite;
} // namespace engine

// Panel pop-in and pop-out animations and a ten-coin shower, for the scene to use.
class UIEffect : public engine::Component {
public:
    static constexpr int kShowerCoins = 10;
    static constexpr float kScaleSpeed = 4.2f;
    static constexpr float kAlphaSpeed = 5.04f;

    static inline engine::Ref<UIEffect> Instance;

    void OnAnimatorFlyToGold(engine::Vec3 startPos, engine::GameObject& topPanel,
        const std::shared_ptr<engine::Sprite>& sprite, engine::Vec3 targetPos);
    // The panel needs a CanvasGroup; pop-in scales its child "Root", pop-out its first child and
    // then destroys the panel.
    void OpenPanel(engine::GameObject& panel);
    void ClosePanel(engine::GameObject& panel);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine PopIn(engine::Ref<engine::GameObject> panel);
    engine::Routine PopOut(engine::Ref<engine::GameObject> panel);
};
