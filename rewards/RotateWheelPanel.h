#pragma once

#include "data/WheelRewardData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "rewards/RewardCalls.h"

#include <memory>
#include <vector>

namespace engine {
class Transform;
struct Sprite;
} // namespace engine

// The lucky wheel after a won game: twelve segments from the wheel table, a weighted draw each time
// it is shown, a spin of up to maxSpeed degrees a frame for at least keepTime seconds, a slow-down
// over the last quarter turn onto the drawn segment and a snap that puts it exactly under the pointer.
// Gold, token and cash prizes go on to the multiplier reel, keys straight to the result panel, and
// an empty segment ends the chain with the next deal.
class RotateWheelPanel : public engine::Component {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    // The rotating wheel; its first twelve children are the segments in table order, each with an
    // image and a child "Text" with a label.
    engine::Transform* wheel = nullptr;
    SpritePtr amazon;
    SpritePtr cash;
    SpritePtr empty;
    SpritePtr gold;
    SpritePtr keys;

    float endAngle = 90;
    engine::Vec3 targetDir { 0, 1, 0 };
    float speed = 0;
    float maxSpeed = 10;
    float minSpeed = 0.8f;
    int moveState = 0;
    int keepTime = 3;

    RewardCalls calls;

    // The segment a draw of a (0 to total - 1) wins: the first whose region reaches a; -1 when none does.
    [[nodiscard]] static int SegmentForDraw(const std::vector<WheelRewardData>& list, int a);
    // The clockwise angle in degrees (0 to 360) from the wheel's up direction to the target.
    [[nodiscard]] float RemainingAngle() const;

    [[nodiscard]] bool IsMoving() const { return isMoving; }
    [[nodiscard]] int RewardsIndex() const { return rewardsIndex; }
    [[nodiscard]] float RotateTimer() const { return rotateTimer; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Draw();
    void SetUp();
    void StartSpin();
    void EndSpin();
    void Turn(float degrees);

    bool isMoving = false;
    float rotateTimer = 2;
    int rewardsLength = 12;
    int rewardsIndex = 0;
    bool isSetUp = false;
};
