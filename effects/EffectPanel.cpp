/*
 * Showing the panel plays its sound at the main camera, or at the origin without one, then
 * restarts a scale bounce. Each restart stops the waiting coroutine and kills its tween, so a
 * single bounce drives the scale.
 */
#include "effects/EffectPanel.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Camera.h"
#include "engine/tween/Tweens.h"

void EffectPanel::Start()
{
    transform().SetLocalScale({ kStartScale, kStartScale, kStartScale });
}

void EffectPanel::OnEnable()
{
    if (sound_popup) {
        engine::Camera* camera = engine::Camera::Main();
        engine::Audio::PlayClipAtPoint(
            sound_popup, camera ? camera->transform().Position() : engine::Vec3 {});
    }
    touch();
}

void EffectPanel::touch()
{
    // A bounce still running would fight the new one over the scale.
    StopAllCoroutines();
    step.Kill();
    StartCoroutine(Bounce());
}

engine::Routine EffectPanel::Bounce()
{
    transform().SetLocalScale({ kStartScale, kStartScale, kStartScale });
    for (const Step& target : kBounce) {
        step = engine::Tweens::Scale(transform(), target.scale, target.seconds);
        // The last step gets no wait, since nothing follows it; its tween finishes alone.
        if (&target != &kBounce[std::size(kBounce) - 1])
            co_await engine::WaitForSeconds(target.seconds);
    }
}
