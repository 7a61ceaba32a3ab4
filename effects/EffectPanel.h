#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

#include <memory>

namespace engine {
class AudioClip;
} // namespace engine

// Makes its panel bounce into view with a pop sound each time it is shown.
class EffectPanel : public engine::Component {
public:
    struct Step {
        float scale;
        float seconds;
    };
    static constexpr float kStartScale = 0.9f;
    static constexpr Step kBounce[]
        = { { 1.1f, 0.18f }, { 0.9f, 0.22f }, { 1.05f, 0.25f }, { 0.95f, 0.27f }, { 1.0f, 0.3f } };

    std::shared_ptr<engine::AudioClip> sound_popup;

    // Bounces again without the sound, for a panel whose content changed while it stayed up.
    void touch();

protected:
    void Start() override;
    void OnEnable() override;

private:
    engine::Routine Bounce();

    engine::Tween step; // the bounce's running scale tween, so a new bounce replaces only it
};
