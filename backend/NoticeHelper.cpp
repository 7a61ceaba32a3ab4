/*
 * Slides a banner into view with a sound and back again, using coroutines that set its position
 * once per frame. ShowNotice starts the slide and the HideLater timer together, so the three
 * seconds include the one-second slide and leave about two at rest.
 */
#include "backend/NoticeHelper.h"

#include "data/SaveManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

using namespace engine;

namespace NetAndNoti {

void NoticeHelper::Awake()
{
    // A duplicate removes its whole object and leaves Helper pointing at the first one.
    if (Helper && Helper.get() != this) {
        GameObject::Destroy(&gameObject());
        return;
    }
    Helper = this;
    GameObject::DontDestroyOnLoad(&gameObject());
    if (!moveCurve)
        moveCurve = [](float t) { return EaseValue(Ease::InOutQuad, t); };
}

void NoticeHelper::Start()
{
    Measure();
}

void NoticeHelper::OnDestroy()
{
    // A duplicate being destroyed must not clear the reference to the surviving helper.
    if (Helper.get() == this)
        Helper = nullptr;
}

void NoticeHelper::Measure()
{
    // Measured once only: a second reading with the banner lowered would take its shown place for
    // the hidden one.
    if (measured || !notice)
        return;
    measured = true;
    startPosY = notice->LocalPosition().y;
    if (auto* rect = notice->gameObject().GetComponent<RectTransform>())
        noticeHeight = rect->GetRect().height;
}

void NoticeHelper::ShowNotice()
{
    // A notice asked for before the first frame still slides from the banner's hidden place.
    Measure();
    StartCoroutine(Move(startPosY - noticeHeight, kMoveSeconds));
    if (audioEffect) {
        audioEffect->SetMute(!SaveManager::SoundOn());
        audioEffect->Play();
    }
    StartCoroutine(HideLater());
}

void NoticeHelper::HideNotice()
{
    StartCoroutine(Move(startPosY, kMoveSeconds));
}

Routine NoticeHelper::HideLater()
{
    co_await WaitForSeconds(kShownSeconds);
    HideNotice();
}

Routine NoticeHelper::Move(float destinationY, double duration)
{
    if (!notice)
        co_return;
    // Counted down however the move ends, also when the helper's object is switched off mid-slide.
    struct Counted {
        int& moves;
        explicit Counted(int& n)
            : moves(++n)
        {
        }
        ~Counted() { --moves; }
    } counted(runningMoves);
    // Starting from the current position lets a slide begin midway without a jump.
    float start = notice->LocalPosition().y;
    float distance = destinationY - start;
    double timer = 0;
    // The timer advances before the position is set, so the last pass goes beyond duration and the
    // clamp makes progress exactly 1.
    while (timer <= duration) {
        timer += Time::DeltaTime();
        float progress = std::clamp(static_cast<float>(timer / duration), 0.0f, 1.0f);
        float value = moveCurve ? moveCurve(progress) : progress;
        notice->SetLocalPosition({ 0, start + distance * value, 0 });
        co_await NextFrame();
    }
}

} // namespace NetAndNoti
