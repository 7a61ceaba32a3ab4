/*
 * Builds tweens over transforms, plain values and waits, and sets them going on the current
 * engine's runner. A factory makes a core that holds its arguments, and Start gives it a duration
 * and a target, adds it to the runner and returns a handle to the same core. Startup later reads
 * the start value and works out the end, and Apply writes the value for a progress e from 0 to 1.
 * Startup must run before Apply, which uses what it stored. Transform tweens keep a reference to
 * their transform, so they must not run once it is gone.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

namespace {

float Add(float a, float b)
{
    return a + b;
}
Vec2 Add(Vec2 a, Vec2 b)
{
    return a + b;
}
Vec3 Add(Vec3 a, Vec3 b)
{
    return a + b;
}
// Alpha is added like the other channels, so a relative colour tween keeps its opacity only if the
// end argument has alpha 0.
Color Add(Color a, Color b)
{
    return { a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a };
}

// Not clamped: a t beyond 1 carries on past b, so 0 to 10 at 1.1 gives 11.
float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}
Vec2 Lerp(Vec2 a, Vec2 b, float t)
{
    return a + (b - a) * t;
}
Vec3 Lerp(Vec3 a, Vec3 b, float t)
{
    return Vec3::Lerp(a, b, t);
}
Color Lerp(Color a, Color b, float t)
{
    return Color::Lerp(a, b, t);
}

// T needs an Add and a Lerp overload above; the value itself lives behind the two functions.
template <class T> class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue)
        : get(std::move(getter))
        , set(std::move(setter))
        , endArgument(endValue)
    {
    }

protected:
    // relative is read here and not in the constructor, so it can still be set after the factory
    // returns. From a start of 3, an endArgument of 5 ends at 8 when relative and at 5 otherwise.
    // Without a getter the start is a default T.
    void Startup() override
    {
        start = get ? get() : T {};
        end = relative ? Add(start, endArgument) : endArgument;
    }

    void Apply(float e) override
    {
        if (!set)
            return;
        // The ends are written exactly because interpolation can miss them by rounding: with
        // floats, 100000000 + (1 - 100000000) * 1 gives 0, not 1.
        if (e == 1.0f)
            set(end);
        else if (e == 0.0f)
            set(start);
        else
            set(Lerp(start, end, e));
    }

private:
    std::function<T()> get;
    std::function<void(T)> set;
    T endArgument;
    T start {};
    T end {};
};

// Reduces a turn to the range -180 to 180 that ends at the same angle. fmod keeps the sign, hence
// the two corrections: 350 becomes -10, -340 becomes 20 and 720 becomes 0. Exactly 180 or -180
// keeps its direction.
float ShortestTurn(float degrees)
{
    float turn = std::fmod(degrees, 360.0f);
    if (turn > 180)
        turn -= 360;
    else if (turn < -180)
        turn += 360;
    return turn;
}

class RotateTween final : public TweenCore {
public:
    RotateTween(Transform& transform, bool local, Vec3 endEuler, RotateMode mode)
        : transform(transform)
        , local(local)
        , endArgument(endEuler)
        , mode(mode)
    {
    }

protected:
    // Fast shortens only the change, axis by axis, and leaves end as asked. From 350 to 10 the
    // difference of -340 becomes a change of 20, while FastBeyond360 would keep the -340.
    // LocalAxisAdd adds to the start angles even when the tween is not relative.
    void Startup() override
    {
        start = local ? transform.LocalEulerAngles() : transform.EulerAngles();
        end = relative || mode == RotateMode::LocalAxisAdd ? start + endArgument : endArgument;
        change = end - start;
        if (mode == RotateMode::Fast)
            change = { ShortestTurn(change.x), ShortestTurn(change.y), ShortestTurn(change.z) };
    }

    void Apply(float e) override
    {
        // start + change may differ from end by whole turns: going from 350 to 10 the value climbs
        // to nearly 370, and the last step writes 10.
        Vec3 value = e == 1.0f ? end : (e == 0.0f ? start : start + change * e);
        if (local)
            transform.SetLocalEulerAngles(value);
        else
            transform.SetEulerAngles(value);
    }

private:
    Transform& transform;
    bool local;
    Vec3 endArgument;
    RotateMode mode;
    Vec3 start;
    Vec3 end;
    Vec3 change;
};

class PathTween final : public TweenCore {
public:
    PathTween(Transform& transform, std::vector<Vec3> waypoints, PathType type)
        : transform(transform)
        , waypoints(std::move(waypoints))
        , type(type)
    {
    }

protected:
    // The path is built here so that it begins at the transform's position at that moment.
    // Relative waypoints are all offsets from that position, not from one another: from x = 1,
    // waypoints 2 and 5 become 3 and 6. Until this has run, path holds nothing and Apply must not
    // be called.
    void Startup() override
    {
        Vec3 from = transform.Position();
        std::vector<Vec3> points { from };
        for (Vec3 p : waypoints)
            points.push_back(relative ? from + p : p);
        path.emplace(std::move(points), type);
    }

    void Apply(float e) override { transform.SetPosition(path->PointAt(e)); }

private:
    Transform& transform;
    std::vector<Vec3> waypoints;
    PathType type;
    std::optional<TweenPath> path;
};

enum class ShakeKind { Position, Rotation, Scale };

// Swings a local position, rotation or scale through random offsets about its start value. Each
// step writes the start plus an offset, so changes made to the same property by other code during
// the shake are overwritten.
class ShakeTween final : public TweenCore {
public:
    ShakeTween(Transform& transform, ShakeKind kind, Vec3 strength, int vibrato, float randomness)
        : transform(transform)
        , kind(kind)
        , strength(strength)
        , vibrato(vibrato)
        , randomness(std::clamp(randomness, 0.0f, 180.0f))
    {
        // Linear progress gives each swing an equal share of the time.
        ease = Ease::Linear;
    }

protected:
    // Lays out all the swings in advance: offsets[i] is where swing i ends, and the last one is
    // zero. Vibrato 10 over 0.5 seconds gives 5 offsets, four of them random with fades 1, 0.75,
    // 0.5 and 0.25.
    void Startup() override
    {
        start = Read();
        // At least 2, so there is one real swing before the return and the fade never divides by
        // zero.
        int count = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
        float angle = Random::Range(0.0f, 360.0f);
        offsets.clear();
        for (int i = 0; i < count - 1; ++i) {
            // Each swing heads roughly opposite the last one and the swings die away to nothing.
            if (i > 0)
                angle += 180 + Random::Range(-randomness, randomness);
            float fade = 1.0f - static_cast<float>(i) / static_cast<float>(count - 1);
            float radians = angle * 3.14159265f / 180.0f;
            offsets.push_back(Vec3 { std::cos(radians) * strength.x, std::sin(radians) * strength.y,
                                  Random::Range(-1.0f, 1.0f) * strength.z }
                * fade);
        }
        // The closing zero brings the last swing back to the start value instead of leaving a jump
        // at the end.
        offsets.push_back({});
    }

    // Finds the swing that e falls in and moves from the previous offset to its own. With 5
    // offsets, e = 0.5 scales to 2.5, which is halfway from offsets[1] to offsets[2]. The first
    // swing leaves from zero.
    void Apply(float e) override
    {
        // At or beyond either end the start value is written exactly. The check also keeps a
        // negative number out of the unsigned cast below and an empty list out of size() - 1.
        if (e <= 0.0f || e >= 1.0f || offsets.empty()) {
            Write(start);
            return;
        }
        float scaled = e * static_cast<float>(offsets.size());
        size_t swing = std::min(offsets.size() - 1, static_cast<size_t>(scaled));
        Vec3 from = swing == 0 ? Vec3 {} : offsets[swing - 1];
        Write(start + Vec3::Lerp(from, offsets[swing], scaled - static_cast<float>(swing)));
    }

private:
    // Read and Write must handle the same kinds with the same property, since the start value
    // taken by one is put back through the other.
    Vec3 Read() const
    {
        switch (kind) {
        case ShakeKind::Position:
            return transform.LocalPosition();
        case ShakeKind::Rotation:
            return transform.LocalEulerAngles();
        case ShakeKind::Scale:
            return transform.LocalScale();
        }
        return {};
    }

    void Write(Vec3 value)
    {
        switch (kind) {
        case ShakeKind::Position:
            transform.SetLocalPosition(value);
            break;
        case ShakeKind::Rotation:
            transform.SetLocalEulerAngles(value);
            break;
        case ShakeKind::Scale:
            transform.SetLocalScale(value);
            break;
        }
    }

    Transform& transform;
    ShakeKind kind;
    Vec3 strength;
    int vibrato;
    float randomness;
    Vec3 start;
    std::vector<Vec3> offsets;
};

// The settings are made before Add, so the runner receives a core that is ready to run. Negative
// times become 0. The runner gets its own shared pointer and the handle takes this one, so the
// core must be moved only after Add.
Tween Start(std::shared_ptr<TweenCore> core, float seconds, const Object* target)
{
    core->duration = std::max(0.0f, seconds);
    core->SetTarget(target);
    TweenRunner::Get().Add(core);
    return Tween(std::move(core));
}

// The functions usually capture the transform by reference, so its object is made the target: that
// is what ends the tween when the object is destroyed.
template <class T>
Tween StartValue(
    Transform& transform, std::function<T()> get, std::function<void(T)> set, T end, float seconds)
{
    return Start(std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end), seconds,
        &transform.gameObject());
}

Tween StartShake(
    Transform& transform, ShakeKind kind, float seconds, Vec3 strength, int vibrato, float randomness)
{
    return Start(std::make_shared<ShakeTween>(transform, kind, strength, vibrato, randomness), seconds,
        &transform.gameObject());
}

} // namespace

Tween Tweens::Move(Transform& t, Vec3 end, float seconds)
{
    return StartValue<Vec3>(
        t, [&t] { return t.Position(); }, [&t](Vec3 p) { t.SetPosition(p); }, end, seconds);
}

Tween Tweens::MoveX(Transform& t, float end, float seconds)
{
    return StartValue<float>(
        t, [&t] { return t.Position().x; },
        [&t](float x) {
            // The whole position is read afresh on each step and only x replaced, so a MoveY on
            // the same transform can run at the same time.
            Vec3 p = t.Position();
            p.x = x;
            t.SetPosition(p);
        },
        end, seconds);
}

Tween Tweens::MoveY(Transform& t, float end, float seconds)
{
    return StartValue<float>(
        t, [&t] { return t.Position().y; },
        [&t](float y) {
            Vec3 p = t.Position();
            p.y = y;
            t.SetPosition(p);
        },
        end, seconds);
}

Tween Tweens::LocalMove(Transform& t, Vec3 end, float seconds)
{
    return StartValue<Vec3>(
        t, [&t] { return t.LocalPosition(); }, [&t](Vec3 p) { t.SetLocalPosition(p); }, end, seconds);
}

Tween Tweens::LocalMoveX(Transform& t, float end, float seconds)
{
    return StartValue<float>(
        t, [&t] { return t.LocalPosition().x; },
        [&t](float x) {
            // As in MoveX, y and z are taken from the current position and not from the start of
            // the tween.
            Vec3 p = t.LocalPosition();
            p.x = x;
            t.SetLocalPosition(p);
        },
        end, seconds);
}

Tween Tweens::LocalMoveY(Transform& t, float end, float seconds)
{
    return StartValue<float>(
        t, [&t] { return t.LocalPosition().y; },
        [&t](float y) {
            Vec3 p = t.LocalPosition();
            p.y = y;
            t.SetLocalPosition(p);
        },
        end, seconds);
}

Tween Tweens::Path(Transform& t, std::vector<Vec3> waypoints, float seconds, PathType type)
{
    return Start(std::make_shared<PathTween>(t, std::move(waypoints), type), seconds, &t.gameObject());
}

// false selects world angles for both reading the start and writing the steps; LocalRotate passes
// true.
Tween Tweens::Rotate(Transform& t, Vec3 endEuler, float seconds, RotateMode mode)
{
    return Start(std::make_shared<RotateTween>(t, false, endEuler, mode), seconds, &t.gameObject());
}

Tween Tweens::LocalRotate(Transform& t, Vec3 endEuler, float seconds, RotateMode mode)
{
    return Start(std::make_shared<RotateTween>(t, true, endEuler, mode), seconds, &t.gameObject());
}

Tween Tweens::Scale(Transform& t, Vec3 end, float seconds)
{
    return StartValue<Vec3>(
        t, [&t] { return t.LocalScale(); }, [&t](Vec3 s) { t.SetLocalScale(s); }, end, seconds);
}

Tween Tweens::Scale(Transform& t, float end, float seconds)
{
    return Scale(t, Vec3 { end, end, end }, seconds);
}

Tween Tweens::ShakePosition(Transform& t, float seconds, Vec3 strength, int vibrato, float randomness)
{
    return StartShake(t, ShakeKind::Position, seconds, strength, vibrato, randomness);
}

Tween Tweens::ShakePosition(Transform& t, float seconds, float strength, int vibrato, float randomness)
{
    // z strength is 0, so the depth does not move.
    return StartShake(t, ShakeKind::Position, seconds, { strength, strength, 0 }, vibrato, randomness);
}

Tween Tweens::ShakeRotation(Transform& t, float seconds, Vec3 strength, int vibrato, float randomness)
{
    return StartShake(t, ShakeKind::Rotation, seconds, strength, vibrato, randomness);
}

Tween Tweens::ShakeRotation(Transform& t, float seconds, float strength, int vibrato, float randomness)
{
    // Only z gets a strength, which keeps the rotation in the plane of the screen.
    return StartShake(t, ShakeKind::Rotation, seconds, { 0, 0, strength }, vibrato, randomness);
}

Tween Tweens::ShakeScale(Transform& t, float seconds, Vec3 strength, int vibrato, float randomness)
{
    return StartShake(t, ShakeKind::Scale, seconds, strength, vibrato, randomness);
}

Tween Tweens::ShakeScale(Transform& t, float seconds, float strength, int vibrato, float randomness)
{
    return StartShake(t, ShakeKind::Scale, seconds, { strength, strength, 0 }, vibrato, randomness);
}

// type_identity_t keeps the functions out of deduction, so T comes from end alone and lambdas can
// be passed directly. There is no target: Kill and IsTweening by object find this tween only after
// SetTarget.
template <class T>
Tween Tweens::To(std::type_identity_t<std::function<T()>> getter,
    std::type_identity_t<std::function<void(T)>> setter, T end, float seconds)
{
    return Start(
        std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end), seconds, nullptr);
}

// The body of To is visible only in this source file, so callers can link only against the types
// listed here. Another type needs a line here and its own Add and Lerp.
template Tween Tweens::To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween Tweens::To<Vec2>(std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float);
template Tween Tweens::To<Vec3>(std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float);
template Tween Tweens::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

// A bare TweenCore has a duration but no value to write, so only its timing and callbacks matter.
Tween Tweens::Delay(float seconds)
{
    auto core = std::make_shared<TweenCore>();
    core->ease = Ease::Linear;
    return Start(std::move(core), seconds, nullptr);
}

int Tweens::Kill(const Object* target, bool complete)
{
    return TweenRunner::Get().Kill(target, complete);
}

// Transform tweens are filed under the game object, so the lookup has to use that and not the
// transform.
int Tweens::Kill(const Transform& transform, bool complete)
{
    return Kill(&transform.gameObject(), complete);
}

int Tweens::KillAll(bool complete)
{
    return TweenRunner::Get().KillAll(complete);
}

bool Tweens::IsTweening(const Object* target)
{
    return TweenRunner::Get().IsTweening(target);
}

bool Tweens::IsTweening(const Transform& transform)
{
    return IsTweening(&transform.gameObject());
}

} // namespace engine
