/*
 * Animates panels in and out and sends a burst of coins towards a target. OpenPanel and ClosePanel
 * check that the panel has the parts the animation touches, then start a coroutine on this
 * component that moves scale and alpha a little each frame. After every wait the coroutines test
 * their references again, because the panel can be destroyed between two frames.
 */
#include "effects/UIEffect.h"

#include "effects/CoinShower.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"

namespace {

float Delta()
{
    return static_cast<float>(engine::Time::DeltaTime());
}

} // namespace

void UIEffect::Awake()
{
    // The first instance to wake keeps the registration; a later one leaves it alone, and
    // OnDestroy clears it only for the registered one.
    if (!Instance)
        Instance = this;
}

void UIEffect::OnDestroy()
{
    if (Instance.get() == this)
        Instance = nullptr;
}

void UIEffect::OnAnimatorFlyToGold(engine::Vec3 startPos, engine::GameObject& topPanel,
    const std::shared_ptr<engine::Sprite>& sprite, engine::Vec3 targetPos)
{
    for (int i = 0; i < kShowerCoins; ++i)
        CoinShower::FlyOne(topPanel.transform(), sprite, startPos, targetPos, nullptr);
}

void UIEffect::OpenPanel(engine::GameObject& panel)
{
    // PopIn dereferences both the group and "Root" without a test of its own, so a panel lacking
    // either must be turned away here.
    if (!panel.GetComponent<engine::CanvasGroup>() || !panel.transform().Find("Root")) {
        engine::Log::Error("UIEffect.OpenPanel: {} needs a CanvasGroup and a child \"Root\"", panel.Name());
        return;
    }
    StartCoroutine(PopIn(&panel));
}

void UIEffect::ClosePanel(engine::GameObject& panel)
{
    if (!panel.GetComponent<engine::CanvasGroup>() || panel.transform().ChildCount() == 0) {
        engine::Log::Error("UIEffect.ClosePanel: {} needs a CanvasGroup and a child", panel.Name());
        return;
    }
    StartCoroutine(PopOut(&panel));
}

engine::Routine UIEffect::PopIn(engine::Ref<engine::GameObject> panel)
{
    auto* group = panel->GetComponent<engine::CanvasGroup>();
    engine::Ref<engine::CanvasGroup> groupRef = group;
    engine::Transform* root = panel->transform().Find("Root");
    engine::Ref<engine::GameObject> rootRef = &root->gameObject();
    // From 0.5 at 4.2 per second the scale needs about 0.12 s to reach 1; alpha gains about 0.6 in
    // that time, so it is full slightly earlier.
    root->SetLocalScale({ 0.5f, 0.5f, 1 });
    group->alpha = 0.5f;
    group->blocksRaycasts = true;
    while (panel && groupRef && rootRef && rootRef->transform().LocalScale().x < 1) {
        engine::Vec3 scale = rootRef->transform().LocalScale();
        float grow = kScaleSpeed * Delta();
        rootRef->transform().SetLocalScale({ scale.x + grow, scale.y + grow, scale.z });
        groupRef->alpha += kAlphaSpeed * Delta();
        co_await engine::NextFrame();
    }
    if (!panel || !groupRef || !rootRef)
        co_return;
    // The last step can overshoot by up to a frame's growth, so scale and alpha are set to their
    // exact end values before the shake starts.
    rootRef->transform().SetLocalScale({ 1, 1, 1 });
    groupRef->alpha = 1;
    groupRef->interactable = true;
    co_await engine::NextFrame();
    if (!panel || !rootRef)
        co_return;
    engine::Tweens::ShakeScale(rootRef->transform(), 0.1f, 0.2f, 10, 90).SetEase(engine::Ease::InOutQuad);
    if (auto* image = panel->GetComponent<engine::Image>())
        engine::UITweens::Fade(*image, 0.5f, 0.2f);
}

engine::Routine UIEffect::PopOut(engine::Ref<engine::GameObject> panel)
{
    auto* group = panel->GetComponent<engine::CanvasGroup>();
    engine::Ref<engine::CanvasGroup> groupRef = group;
    engine::Ref<engine::GameObject> child = &panel->transform().GetChild(0)->gameObject();
    // Controls stop responding at once, while blocksRaycasts is cleared only at the end, so the
    // shrinking panel still catches clicks meant for it.
    group->interactable = false;
    while (panel && groupRef && child && child->transform().LocalScale().x > 0.5f) {
        engine::Vec3 scale = child->transform().LocalScale();
        float shrink = kScaleSpeed * Delta();
        child->transform().SetLocalScale({ scale.x - shrink, scale.y - shrink, scale.z });
        groupRef->alpha -= kAlphaSpeed * Delta();
        co_await engine::NextFrame();
    }
    if (!panel || !groupRef || !child)
        co_return;
    child->transform().SetLocalScale({ 0.5f, 0.5f, 1 });
    // Alpha loses only about 0.6 while the scale goes from 1 to 0.5, so a fully opaque panel drops
    // from roughly 0.4 to 0 here.
    groupRef->alpha = 0;
    groupRef->blocksRaycasts = false;
    engine::GameObject::Destroy(panel.get());
}
