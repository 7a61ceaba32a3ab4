/*
 * Draws a segment, spins the wheel onto it and passes the prize on. The result is fixed by Draw
 * before the wheel moves; the spin only acts it out. StartSpin turns the drawn index into a target
 * direction, and Update then turns the wheel every frame, comparing its up direction with that
 * target, until EndSpin snaps it into place. EndSpin stores the prize in DataManager before it
 * opens the next panel.
 */
#include "rewards/RotateWheelPanel.h"

#include "data/CashFormat.h"
#include "data/DataManager.h"
#include "data/Prize.h"
#include "data/TableManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

using namespace engine;

namespace {

// Degrees in one radian: multiply by it to get degrees, divide by it to get radians.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
constexpr float kSegmentDegrees = 30;
// The remaining angle is measured clockwise from the wheel's up direction to the target while the
// wheel turns counter-clockwise, so 270 or more means the target is at most a quarter turn ahead:
// the slow-down starts there, and the spin ends once the wheel has reached the target (the angle
// wraps round to a few degrees).
constexpr float kSlowDownFrom = 270;
constexpr float kStopWithin = 12;

} // namespace

int RotateWheelPanel::SegmentForDraw(const std::vector<WheelRewardData>& list, int a)
{
    // Regions are running totals and must ascend. With regions 10, 30 and 60, a draw of 10 wins
    // segment 0 and 11 wins segment 1.
    for (size_t i = 0; i < list.size(); ++i) {
        Log::Info("转盘: 第{}格 region {} 抽到 {}", i, list[i].region, a);
        if (list[i].region >= a)
            return static_cast<int>(i);
    }
    return -1;
}

void RotateWheelPanel::OnEnable()
{
    // The draw must come before StartSpin, which aims at rewardsIndex. Later showings draw again
    // but do not spin.
    Draw();
    if (!isSetUp) {
        isSetUp = true;
        SetUp();
        StartSpin();
    }
}

void RotateWheelPanel::Draw()
{
    targetDir = { 0, 1, 0 };
    const auto& list = TableManager::Instance().wheelRewardList;
    if (list.empty()) {
        Log::Error("The wheel table is empty; the wheel keeps segment {}", rewardsIndex);
        return;
    }
    int a = Random::Range(0, list.back().region);
    int index = SegmentForDraw(list, a);
    if (index >= 0)
        rewardsIndex = index;
    Log::Info("转盘结果: 第{}格", rewardsIndex);
}

void RotateWheelPanel::SetUp()
{
    targetDir = { 0, 1, 0 };
    if (!wheel)
        return;
    const auto& list = TableManager::Instance().wheelRewardList;
    for (int i = 0; i < rewardsLength; ++i) {
        // A wheel with fewer children, or a table with fewer rows, ends the loop early.
        if (i >= wheel->ChildCount() || i >= static_cast<int>(list.size()))
            break;
        const WheelRewardData& row = list[static_cast<size_t>(i)];
        GameObject& segment = wheel->GetChild(i)->gameObject();
        // In the order of PrizeKind.
        const SpritePtr pictures[] = { gold, amazon, cash, keys, empty };
        SpritePtr picture = pictures[static_cast<size_t>(row.kind)];
        std::string label;
        if (row.kind == PrizeKind::Cash)
            label = FormatCash(row.reward);
        else if (row.kind != PrizeKind::Empty)
            label = std::to_string(row.reward);
        if (auto* image = segment.GetComponent<Image>())
            image->sprite = picture;
        if (Transform* text = segment.transform().Find("Text")) {
            if (auto* labelText = text->gameObject().GetComponent<Text>())
                labelText->SetText(label);
        }
    }
}

void RotateWheelPanel::StartSpin()
{
    if (isMoving)
        return;
    // The wheel stops on whole degrees.
    int degrees = rewardsLength == 0 ? 0 : (rewardsIndex * 360) / rewardsLength;
    endAngle = static_cast<float>(degrees);
    // Up lies 90 degrees from the x axis, hence the offset. Segment 3 of 12 gives endAngle 90 and
    // the direction (-1, 0), which is where the wheel's up points after a 90 degree turn.
    float radians = (endAngle + 90) / kDegrees;
    targetDir = { std::cos(radians), std::sin(radians), 0 };
    rotateTimer = static_cast<float>(keepTime);
    isMoving = true;
    moveState = 1;
}

float RotateWheelPanel::RemainingAngle() const
{
    float z = wheel ? wheel->EulerAngles().z / kDegrees : 0;
    Vec3 up { -std::sin(z), std::cos(z), 0 };
    // Rounding can push the dot product just past 1, where acos gives NaN.
    float dot = std::clamp(targetDir.x * up.x + targetDir.y * up.y + targetDir.z * up.z, -1.0f, 1.0f);
    float angle = std::acos(dot) * kDegrees;
    // acos only covers 0 to 180, so the sign of the cross product picks the side. For a target at
    // (-1, 0) and an unturned wheel it is negative, and the 90 degrees between them become 270.
    float crossZ = targetDir.x * up.y - targetDir.y * up.x;
    return crossZ > 0 ? angle : 360 - angle;
}

void RotateWheelPanel::Turn(float degrees)
{
    if (!wheel)
        return;
    Vec3 euler = wheel->LocalEulerAngles();
    euler.z += degrees;
    wheel->SetLocalEulerAngles(euler);
}

void RotateWheelPanel::Update()
{
    if (!isMoving)
        return;
    float remaining = RemainingAngle();
    // Full speed lasts until the time is up and the target is within the last quarter turn. Speed
    // grows by 1 a frame, so the default maximum of 10 takes ten frames.
    if (moveState == 1 && (rotateTimer > 0 || remaining < kSlowDownFrom)) {
        rotateTimer -= Time::DeltaTime();
        if (speed < maxSpeed)
            speed += 1;
        Turn(speed);
        return;
    }
    // Leaving state 1 makes the slow-down final, even when the angle wraps below kSlowDownFrom.
    moveState = 3;
    // With twelve segments each frame keeps a third of the speed: 10, 3.33, 1.11, then 0.37, which
    // is below the default minSpeed and stays. Steps this small cannot jump over the kStopWithin
    // window.
    if (speed > minSpeed)
        speed -= speed * 8 / static_cast<float>(rewardsLength);
    if (remaining > kStopWithin)
        Turn(speed);
    else
        EndSpin();
}

void RotateWheelPanel::EndSpin()
{
    speed = 0;
    isMoving = false;
    moveState = 0;
    if (wheel) {
        Log::Info("转盘停止: 角度 {}", wheel->LocalEulerAngles().z);
        // Removes the few degrees of overshoot. Segment 3 gives -270, the same position as 90.
        wheel->SetLocalEulerAngles({ 0, 0, static_cast<float>(rewardsIndex) * kSegmentDegrees - 360 });
        Log::Info("转盘对准: 角度 {}", wheel->LocalEulerAngles().z);
    }
    DataManager& economy = DataManager::Instance();
    // Reset for each prize, so keys, which skip the reel, do not inherit an earlier multiplier.
    economy.wheelRewardDataMultiple = 1;
    const auto& list = TableManager::Instance().wheelRewardList;
    if (rewardsIndex < 0 || rewardsIndex >= static_cast<int>(list.size())) {
        economy.wheelRewardData.reset();
        calls.PlayNext();
        return;
    }
    economy.wheelRewardData = list[static_cast<size_t>(rewardsIndex)];
    PrizeKind kind = economy.wheelRewardData->kind;
    if (kind == PrizeKind::Keys)
        calls.OpenResultPanbel();
    else if (kind == PrizeKind::Empty)
        calls.PlayNext();
    else
        calls.OpenMarqueePanel();
}
