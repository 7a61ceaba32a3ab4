#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class GameObject;
class Transform;
} // namespace engine

// The win celebration: card images fly out of the four foundations, seven from each, back to their
// places on the table. It plays every time its object is shown.
class FlyCard : public engine::Component {
public:
    static inline engine::Ref<FlyCard> instance;
    static constexpr size_t kFlights = 28;

    engine::Transform* tar1 = nullptr;
    engine::Transform* tar2 = nullptr;
    engine::Transform* tar3 = nullptr;
    engine::Transform* tar4 = nullptr;
    std::vector<engine::GameObject*> objects;
    std::vector<engine::Vec3> pos;
    std::shared_ptr<engine::AudioClip> sound_card;
    // The suit each foundation holds at the win, 0 for none. The images waiting on a foundation stand
    // for its top seven cards, the king on top, so the table still shows what it holds; an image of a
    // foundation without a suit keeps its own face.
    std::array<int, 4> suits {};

    // The images that have set off so far in the current celebration.
    [[nodiscard]] int Flown() const { return flown; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Celebrate();
    void RecordPositions();
    int flown = 0;
};
