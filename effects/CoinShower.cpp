/*
 * Sends one icon from a start point through a random swirl point to a target, then removes it and
 * reports its arrival. FlyOne builds the image, picks the random values and queues swirl, spin and
 * flight as a sequence, so it returns long before the icon arrives.
 */
#include "effects/CoinShower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <utility>

void CoinShower::FlyOne(engine::Transform& parent, const std::shared_ptr<engine::Sprite>& sprite,
    engine::Vec3 startPos, engine::Vec3 targetPos, std::function<void()> arrived)
{
    engine::GameObject* icon = engine::GameObject::Create("image");
    icon->transform().SetParent(&parent, false);
    icon->transform().SetPosition(startPos);
    engine::RectTransform::Of(*icon);
    auto* image = icon->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->SetNativeSize();
    image->raycastTarget = false;

    // The swirl point is read as a position under the icon's parent, so the shower gathers around
    // the parent's own origin before it leaves for the target.
    engine::Vec3 middle { startPos.x + engine::Random::Range(-kSpread, kSpread),
        startPos.y + engine::Random::Range(-kSpread, kSpread), startPos.z };
    // Whole random steps become tenths of a second: a step of 3 gives 0.5 seconds. Icons started
    // together therefore drift apart in time.
    float spinSeconds = 0.2f + 0.1f * static_cast<float>(engine::Random::Range(0, 6));
    float flySeconds = 0.2f + 0.1f * static_cast<float>(engine::Random::Range(0, 4));

    engine::Transform& t = icon->transform();
    // The callback runs later, when the icon may already be gone, so it holds a reference it can
    // test instead of the bare pointer.
    engine::Ref<engine::GameObject> alive = icon;
    engine::Sequence::Create()
        .Append(engine::Tweens::Path(t, { parent.TransformPoint(middle) }, kSwirlSeconds)
                    .SetEase(engine::Ease::Linear))
        .Append(engine::Tweens::Rotate(t, { 0, -360, 0 }, spinSeconds, engine::RotateMode::LocalAxisAdd))
        .Append(engine::Tweens::Path(t, { targetPos }, flySeconds).SetEase(engine::Ease::Linear))
        .AppendCallback([alive, arrived = std::move(arrived)] {
            if (alive)
                engine::GameObject::Destroy(alive.get());
            // Called even if the icon has vanished by then; an empty function is skipped.
            if (arrived)
                arrived();
        })
        .SetTarget(icon);
}
