#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

#include <functional>
#include <type_traits>
#include <vector>

namespace engine {

class Object;
class Transform;

enum class RotateMode {
    Fast, // the shortest way to the end angles
    FastBeyond360, // the full difference, so 720 turns twice
    LocalAxisAdd, // the end angles are added to the current ones
};

// The tween factories. Every tween starts on the current engine's runner at once (on the next frame
// when made inside a tween callback) and reads its start value when it first runs, after its delay.
// Transform tweens target the transform's object: they stop silently when it is destroyed and are
// found by Kill and IsTweening on that object.
class Tweens {
public:
    static Tween Move(Transform& transform, Vec3 end, float seconds);
    static Tween MoveX(Transform& transform, float end, float seconds);
    static Tween MoveY(Transform& transform, float end, float seconds);
    static Tween LocalMove(Transform& transform, Vec3 end, float seconds);
    static Tween LocalMoveX(Transform& transform, float end, float seconds);
    static Tween LocalMoveY(Transform& transform, float end, float seconds);
    // World positions; the path starts where the transform is when the tween starts.
    static Tween Path(Transform& transform, std::vector<Vec3> waypoints, float seconds,
        PathType type = PathType::CatmullRom);
    static Tween Rotate(
        Transform& transform, Vec3 endEuler, float seconds, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(
        Transform& transform, Vec3 endEuler, float seconds, RotateMode mode = RotateMode::Fast);
    static Tween Scale(Transform& transform, Vec3 end, float seconds);
    static Tween Scale(Transform& transform, float end, float seconds);
    // Shakes about the start value and comes back to it. A single strength shakes in the plane of
    // the screen (x and y; about z for rotations). randomness is in degrees, 0 to 180.
    static Tween ShakePosition(
        Transform& transform, float seconds, Vec3 strength, int vibrato = 10, float randomness = 90);
    static Tween ShakePosition(
        Transform& transform, float seconds, float strength = 1, int vibrato = 10, float randomness = 90);
    static Tween ShakeRotation(
        Transform& transform, float seconds, Vec3 strength, int vibrato = 10, float randomness = 90);
    static Tween ShakeRotation(
        Transform& transform, float seconds, float strength = 90, int vibrato = 10, float randomness = 90);
    static Tween ShakeScale(
        Transform& transform, float seconds, Vec3 strength, int vibrato = 10, float randomness = 90);
    static Tween ShakeScale(
        Transform& transform, float seconds, float strength = 1, int vibrato = 10, float randomness = 90);

    // A value read and written through functions: float, Vec2, Vec3 or Color. Give it a target with
    // SetTarget when the functions reach into a scene object, so it stops when the object goes.
    template <class T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
        std::type_identity_t<std::function<void(T)>> setter, T end, float seconds);
    static Tween Float(
        std::function<float()> getter, std::function<void(float)> setter, float end, float seconds)
    {
        return To<float>(std::move(getter), std::move(setter), end, seconds);
    }
    // A tween of nothing, for waiting: it completes after that many seconds.
    static Tween Delay(float seconds);

    // Kills every tween whose target is that object, completing each first when asked; returns
    // how many. Tweens nested in a sequence go with their sequence.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(const Transform& transform, bool complete = false);
    static int KillAll(bool complete = false);
    [[nodiscard]] static bool IsTweening(const Object* target);
    [[nodiscard]] static bool IsTweening(const Transform& transform);
};

} // namespace engine
