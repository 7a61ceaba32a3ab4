/*
 * Builds a timeline of tweens and callbacks and plays it as one tween. Builder calls add entries
 * with a start time to a shared core and stretch its length to cover them; the tween runner then
 * advances that core. Each step turns loop time into timeline time and walks the entries in the
 * order they were added, moving children and firing callbacks. Building has to end before playback
 * starts, because Render holds references into the entry list.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// The timeline behind a Sequence handle. Children are shown at the clamped time the sequence
// gives them and only when that time changes, so a finished child does not overwrite a later one
// that animates the same value.
class SequenceCore final : public TweenCore {
public:
    struct Entry {
        double start = 0;
        std::shared_ptr<TweenCore> tween; // empty for a callback
        std::function<void()> callback;
        double shownAt = kBefore;
        bool fired = false;
    };
    static constexpr double kBefore = -1;
    static constexpr double kTolerance = 1e-5;

    SequenceCore() { ease = Ease::Linear; }
    // False keeps the runner advancing a hidden endless sequence instead of only counting its
    // time, so callbacks inside it still fire.
    [[nodiscard]] bool RendersFromTimeAlone() const override { return false; }

    [[nodiscard]] double LoopDuration() const override { return length; }

    bool CanEdit(const char* what) const
    {
        // The core sets started once the delay has passed and before the first Render, so a
        // delayed sequence stays editable until then.
        if (started || killed) {
            Log::Error("Sequence.{}: the sequence has already started; it is left as it was", what);
            return false;
        }
        return true;
    }

    void AddTween(double at, const std::shared_ptr<TweenCore>& tween)
    {
        if (tween->nested || tween->started || tween.get() == this) {
            Log::Error("A tween that is running or in another sequence cannot be added to a sequence");
            return;
        }
        if (tween->loops < 0) {
            Log::Warn("An endless tween in a sequence plays one loop");
            tween->loops = 1;
        }
        // The runner drops nested tweens from its list; from here the entry keeps the child alive
        // and Render moves it.
        tween->nested = true;
        entries.push_back(Entry { at, tween, {} });
        // The child's delay and loops count as they are now: a 0.5 s delay and two 1 s loops added
        // at 1 make length at least 3.5.
        length = std::max(length, at + tween->FullDuration());
    }

    void AddCallback(double at, std::function<void()> callback)
    {
        entries.push_back(Entry { at, nullptr, std::move(callback) });
        length = std::max(length, at);
    }

    void Rewind() override
    {
        TweenCore::Rewind();
        BeginLoop();
    }

    double length = 0;
    double lastAppend = 0;
    std::vector<Entry> entries;

protected:
    void Render(double loopTime, int loopIndex, bool callbacks) override
    {
        double time = std::min(loopTime, length);
        if (ease != Ease::Linear && time > 0 && time < length)
            time = EaseValue(ease, static_cast<float>(time / length)) * length;
        bool backwards = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
        if (backwards)
            time = length - time;
        // Entries may be added to by no one once started, but callbacks may kill the sequence.
        for (size_t i = 0; i < entries.size() && !killed; ++i) {
            Entry& e = entries[i];
            if (!e.tween) {
                if (!backwards && !e.fired && time + kTolerance >= e.start) {
                    // Marked even when callbacks are off, so a silent pass uses the callback up
                    // until BeginLoop clears the mark.
                    e.fired = true;
                    if (callbacks && e.callback)
                        e.callback();
                }
                continue;
            }
            if (e.tween->killed)
                continue;
            double local = time - e.start;
            // For a child of 0.5 s starting at 1, time 0.4 gives kBefore, 1.2 gives 0.2 and 3
            // gives 0.5; once 0.5 has been shown, later times skip it.
            double shown = local < 0 ? kBefore : std::min(local, e.tween->FullDuration());
            if (shown == e.shownAt)
                continue;
            e.shownAt = shown;
            if (shown == kBefore)
                e.tween->RenderStart();
            else
                e.tween->GotoTime(shown, callbacks && !backwards);
        }
    }

    void BeginLoop() override
    {
        // A yoyo loop continues from where the last one ended, so children keep their state and
        // fired callbacks stay fired.
        if (loopType == LoopType::Yoyo)
            return;
        for (Entry& e : entries) {
            e.fired = false;
            e.shownAt = kBefore;
            if (e.tween)
                e.tween->Rewind();
        }
    }
};

// The cast is unchecked and relies on Create supplying the core of a Sequence. An empty handle
// yields null, which the builders test.
SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& core)
{
    return static_cast<SequenceCore*>(core.get());
}

} // namespace

Sequence Sequence::Create()
{
    auto core = std::make_shared<SequenceCore>();
    TweenRunner::Get().Add(core);
    return Sequence(core);
}

Sequence& Sequence::Append(const Tween& tween)
{
    if (auto* s = AsSequence(core); s && tween.Core() && s->CanEdit("Append")) {
        // Taken before AddTween grows length: a 1 s tween appended to a 2 s timeline starts at 2,
        // where a following Join starts too.
        s->lastAppend = s->length;
        s->AddTween(s->length, tween.Core());
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween)
{
    if (auto* s = AsSequence(core); s && tween.Core() && s->CanEdit("Join"))
        s->AddTween(s->lastAppend, tween.Core());
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween)
{
    if (auto* s = AsSequence(core); s && tween.Core() && s->CanEdit("Insert"))
        s->AddTween(std::max(0.0f, time), tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    // Only length grows, so the next Append leaves a gap while Join still uses the start of the
    // last appended tween.
    if (auto* s = AsSequence(core); s && s->CanEdit("AppendInterval"))
        s->length += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds)
{
    if (auto* s = AsSequence(core); s && s->CanEdit("PrependInterval")) {
        double shift = std::max(0.0f, seconds);
        for (auto& e : s->entries)
            e.start += shift;
        s->length += shift;
        s->lastAppend += shift;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    if (auto* s = AsSequence(core); s && s->CanEdit("AppendCallback"))
        s->AddCallback(s->length, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback)
{
    if (auto* s = AsSequence(core); s && s->CanEdit("InsertCallback"))
        s->AddCallback(std::max(0.0f, time), std::move(callback));
    return *this;
}

// Hides the Tween setter, as the ones below do, to return a Sequence, so that Append can follow in
// the chain.
Sequence& Sequence::SetEase(Ease ease)
{
    Tween::SetEase(ease);
    return *this;
}

Sequence& Sequence::SetDelay(float seconds)
{
    Tween::SetDelay(seconds);
    return *this;
}

Sequence& Sequence::SetLoops(int loops, LoopType type)
{
    Tween::SetLoops(loops, type);
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback)
{
    Tween::OnComplete(std::move(callback));
    return *this;
}

Sequence& Sequence::OnUpdate(std::function<void()> callback)
{
    Tween::OnUpdate(std::move(callback));
    return *this;
}

Sequence& Sequence::OnStepComplete(std::function<void()> callback)
{
    Tween::OnStepComplete(std::move(callback));
    return *this;
}

Sequence& Sequence::SetUpdate(bool unscaledTime)
{
    Tween::SetUpdate(unscaledTime);
    return *this;
}

// Once the target is gone, the next step kills the sequence and its children stop with it.
Sequence& Sequence::SetTarget(const Object* target)
{
    Tween::SetTarget(target);
    return *this;
}

} // namespace engine
