/*
 * Computes the clips sample by sample from sines and noise, and ComposeAll hands them to the
 * writer. Each clip but the music fills a buffer of fixed length, is scaled to a peak of its own
 * by Normalise and then has its ends faded. AddBell mixes the pitched notes into a buffer. The
 * noise generator's state is carried from clip to clip, so adding a Noise call or changing the
 * order of the clips alters every noisy clip that follows.
 */
#include "SoundDesigner.h"

#include "AssetWriter.h"
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {

namespace {
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
// A float, so that dividing a sample index by it gives fractional seconds.
constexpr float kRate = kSampleRate;

// Rounds down. The time must not be negative, because converting a negative float to size_t is
// undefined.
size_t Frames(float seconds)
{
    return static_cast<size_t>(seconds * kRate);
}

// Equal temperament: 12 semitones double the frequency, so 12 gives 880 Hz and -12 gives 220 Hz.
float NoteHz(int semitonesFromA4)
{
    return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}

// A soft bell: a few decaying partials with a short attack, so notes never click on.
void AddBell(std::vector<float>& out, float start, float hz, float length, float gain, bool wrap = false)
{
    size_t first = Frames(start);
    size_t count = Frames(length);
    for (size_t i = 0; i < count; ++i) {
        float t = i / kRate;
        float attack = std::min(1.0f, t / 0.004f);
        // The decay is tied to the length: at t = length the factor is exp(-6), about 0.0025, so a
        // note is nearly silent where its loop ends.
        float env = attack * std::exp(-t * 6.0f / length);
        // The second and third partials die away sooner than the base tone, so the note starts
        // bright and mellows.
        float v = std::sin(kTwoPi * hz * t) + 0.35f * std::sin(kTwoPi * hz * 2 * t) * std::exp(-t * 8)
            + 0.12f * std::sin(kTwoPi * hz * 3 * t) * std::exp(-t * 14);
        size_t at = first + i;
        // Wrapping carries a tail round to the start of a loop and needs a buffer that is not
        // empty; otherwise the note is cut at the end of the buffer.
        if (wrap)
            at %= out.size();
        else if (at >= out.size())
            break;
        out[at] += v * env * gain;
    }
}

void Normalise(std::vector<float>& samples, float peak)
{
    float high = 0;
    for (float s : samples)
        high = std::max(high, std::abs(s));
    // A silent buffer is left as it is, which avoids a division by zero.
    if (high > 0)
        for (float& s : samples)
            s *= peak / high;
}

// Short fades at both ends so a clip never starts or stops with a click.
void FadeEnds(std::vector<float>& samples, float seconds = 0.003f)
{
    // Capped at half the clip so the two fades cannot overlap. With n = 0 the loop does not run,
    // so nothing is divided by zero.
    size_t n = std::min(samples.size() / 2, Frames(seconds));
    for (size_t i = 0; i < n; ++i) {
        float g = static_cast<float>(i) / n;
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
}
} // namespace

SoundDesigner::SoundDesigner(AssetWriter& writer)
    : writer(writer)
{
}

// A xorshift step on the 32-bit state, then the low 24 bits, which a float holds exactly, are
// mapped to -1 to 1 with both ends included.
float SoundDesigner::Noise()
{
    noiseState ^= noiseState << 13;
    noiseState ^= noiseState >> 17;
    noiseState ^= noiseState << 5;
    return (noiseState & 0xffffff) / static_cast<float>(0xffffff) * 2 - 1;
}

std::vector<float> SoundDesigner::CardMove()
{
    std::vector<float> out(Frames(0.07f));
    float low = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / kRate;
        low += (Noise() - low) * 0.25f; // a papery, muffled noise rather than a hiss
        out[i] = low * std::exp(-t * 90) + 0.5f * std::sin(kTwoPi * 190 * t) * std::exp(-t * 60);
    }
    Normalise(out, 0.45f);
    FadeEnds(out, 0.001f);
    return out;
}

std::vector<float> SoundDesigner::Click()
{
    std::vector<float> out(Frames(0.08f));
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / kRate;
        float hz = 1500 - 600 * std::min(1.0f, t / 0.03f);
        // The noise decays far faster than the tone, so it is heard just as the tick at the front.
        out[i] = std::sin(kTwoPi * hz * t) * std::exp(-t * 70) + 0.3f * Noise() * std::exp(-t * 400);
    }
    Normalise(out, 0.5f);
    FadeEnds(out, 0.001f);
    return out;
}

std::vector<float> SoundDesigner::Deal()
{
    // One flick per dealt card, 28 of them 50 ms apart, with a little spread so it sounds like hands.
    std::vector<float> out(Frames(1.55f));
    for (int card = 0; card < 28; ++card) {
        float start = card * 0.05f + (Noise() * 0.006f);
        // The spread of up to 6 ms can put the first card before zero, and Frames needs a time
        // that is not negative.
        size_t first = Frames(std::max(0.0f, start));
        float low = 0;
        float gain = 0.7f + 0.3f * Noise();
        for (size_t i = 0; i < Frames(0.035f) && first + i < out.size(); ++i) {
            float t = i / kRate;
            low += (Noise() - low) * 0.45f;
            out[first + i] += gain * low * std::exp(-t * 140);
        }
    }
    Normalise(out, 0.5f);
    FadeEnds(out);
    return out;
}

std::vector<float> SoundDesigner::FinishRun()
{
    // A rising major-pentatonic run over three octaves.
    static const int steps[] = { 0, 2, 4, 7, 9 };
    std::vector<float> out(Frames(2.4f));
    for (int i = 0; i < 20; ++i) {
        // i / 5 picks the octave and i % 5 the step within it: i = 7 gives -9 + 12 + 4 = 7, which
        // is E5.
        int semitone = -9 + (i / 5) * 12 + steps[i % 5]; // from C4 upwards
        AddBell(out, i * 0.095f, NoteHz(semitone), 0.45f, 0.5f + i * 0.01f);
    }
    Normalise(out, 0.55f);
    FadeEnds(out);
    return out;
}

std::vector<float> SoundDesigner::Win()
{
    std::vector<float> out(Frames(1.9f));
    static const int arpeggio[] = { 3, 7, 10, 15, 19, 22, 27 }; // C5 E5 G5 C6 E6 G6 C7
    for (int i = 0; i < 7; ++i)
        AddBell(out, i * 0.08f, NoteHz(arpeggio[i]), 0.7f, 0.6f);
    // The closing chord enters after the last arpeggio note has started at 0.48 s and ends at 1.87
    // s, just inside the buffer.
    for (int semitone : { 15, 19, 22 })
        AddBell(out, 0.62f, NoteHz(semitone), 1.25f, 0.5f);
    Normalise(out, 0.6f);
    FadeEnds(out);
    return out;
}

std::vector<float> SoundDesigner::PopUp()
{
    std::vector<float> out(Frames(0.22f));
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / kRate;
        float hz = 380 + 900 * std::min(1.0f, t / 0.12f);
        // The phase is summed up sample by sample because the pitch glides from 380 to 1280 Hz;
        // each step advances by the current frequency.
        phase += kTwoPi * hz / kRate;
        float env = std::min(1.0f, t / 0.01f) * std::exp(-t * 18);
        out[i] = std::sin(phase) * env;
    }
    Normalise(out, 0.45f);
    FadeEnds(out);
    return out;
}

std::vector<float> SoundDesigner::Notice()
{
    std::vector<float> out(Frames(1.1f));
    AddBell(out, 0, NoteHz(19), 0.9f, 0.6f); // E6
    AddBell(out, 0.14f, NoteHz(26), 0.9f, 0.5f); // B6
    Normalise(out, 0.5f);
    FadeEnds(out);
    return out;
}

std::vector<float> SoundDesigner::Music()
{
    // Eight seconds, C - Am - F - G. Note tails that run past the end are wrapped onto the start,
    // so the clip loops without a seam.
    std::vector<float> out(Frames(8.0f));
    static const int chords[4][3] = { { -9, -5, -2 }, { -12, -9, -5 }, { -16, -12, -9 }, { -14, -10, -7 } };
    for (int bar = 0; bar < 4; ++bar) {
        float barStart = bar * 2.0f;
        for (int semitone : chords[bar]) {
            size_t first = Frames(barStart);
            // Each chord sounds for 2.6 s though a bar lasts 2 s, so it overlaps the next one; the
            // last bar's chord runs over onto the first.
            for (size_t i = 0; i < Frames(2.6f); ++i) {
                float t = i / kRate;
                float env = std::min(1.0f, t / 0.4f) * std::exp(-t * 0.9f);
                float hz = NoteHz(semitone - 12);
                float v = std::sin(kTwoPi * hz * t) + 0.2f * std::sin(kTwoPi * hz * 2 * t);
                out[(first + i) % out.size()] += v * env * 0.25f;
            }
        }
        for (int beat = 0; beat < 4; ++beat) {
            // The fourth beat returns to the chord's first note an octave up. Bar 0 plays -9, -5,
            // -2, 3, and the 12 added below makes that C5, E5, G5, C6.
            int semitone = chords[bar][beat % 3] + (beat == 3 ? 12 : 0);
            AddBell(out, barStart + beat * 0.5f, NoteHz(semitone + 12), 0.8f, 0.3f, true);
        }
    }
    // No FadeEnds here: fading the ends would put a dip at the point where the loop joins.
    Normalise(out, 0.22f);
    return out;
}

std::vector<float> SoundDesigner::Dice()
{
    std::vector<float> out(Frames(0.9f));
    float t = 0.0f;
    float gap = 0.03f;
    while (t < 0.8f) {
        size_t first = Frames(t);
        float hz = 1800 + 900 * Noise();
        for (size_t i = 0; i < Frames(0.02f) && first + i < out.size(); ++i) {
            float s = i / kRate;
            out[first + i] += (0.6f * Noise() + std::sin(kTwoPi * hz * s)) * std::exp(-s * 300) * (1 - t);
        }
        // The random part adds 0 to 40 ms and is never negative, so t keeps growing and the loop
        // ends. The gap also widens by 12 percent a knock, like dice coming to rest.
        t += gap + 0.02f * (Noise() + 1);
        gap *= 1.12f;
    }
    Normalise(out, 0.45f);
    FadeEnds(out);
    return out;
}

std::vector<float> SoundDesigner::Slots()
{
    std::vector<float> out(Frames(1.6f));
    float t = 0;
    float gap = 0.04f;
    while (t < 1.45f) {
        AddBell(out, t, 2200, 0.05f, 0.5f);
        t += gap;
        gap *= 1.07f;
    }
    // The ticks leave t at about 1.495 s, so this 0.15 s note reaches past the 1.6 s buffer.
    // AddBell drops the rest and FadeEnds softens the cut.
    AddBell(out, t, NoteHz(15), 0.15f, 0.7f);
    Normalise(out, 0.45f);
    FadeEnds(out);
    return out;
}

std::vector<float> SoundDesigner::Whoosh()
{
    std::vector<float> out(Frames(0.5f));
    float low = 0;
    float band = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / kRate;
        // The smoothing factor grows from 0.02 to 0.27, letting through ever higher noise, while
        // subtracting band below removes the slow part. The result is a rush that rises in pitch.
        float sweep = 0.02f + 0.25f * (t / 0.5f);
        low += (Noise() - low) * sweep;
        band += (low - band) * 0.5f;
        float env = std::sin(std::numbers::pi_v<float> * t / 0.5f);
        out[i] = (low - band) * env * env;
    }
    Normalise(out, 0.4f);
    FadeEnds(out);
    return out;
}

std::vector<float> SoundDesigner::Confetti()
{
    std::vector<float> out(Frames(1.2f));
    for (size_t i = 0; i < Frames(0.06f); ++i) {
        float t = i / kRate;
        out[i] += Noise() * std::exp(-t * 70) + 0.8f * std::sin(kTwoPi * 120 * t) * std::exp(-t * 50);
    }
    for (int i = 0; i < 12; ++i)
        AddBell(out, 0.08f + i * 0.06f, NoteHz(24 + static_cast<int>((Noise() + 1) * 6)), 0.3f, 0.25f);
    Normalise(out, 0.5f);
    FadeEnds(out);
    return out;
}

// Click, Dice, Whoosh, Confetti, CardMove and Deal draw noise, in that order, each going on from
// the state the last one left.
void SoundDesigner::ComposeAll()
{
    const std::string dir = "MG_AudioClips/";
    writer.Sound(dir + "MG_AC_BGM", Music());
    writer.Sound(dir + "MG_AC_Button", Click());
    writer.Sound(dir + "MG_AC_SpinDice", Dice());
    writer.Sound(dir + "MG_AC_SpinSlots", Slots());
    writer.Sound(dir + "MG_AC_Fly", Whoosh());
    writer.Sound(dir + "MG_AC_CAIDAI", Confetti());
    writer.Sound(dir + "MG_AC_CardMove", CardMove());
    writer.Sound(dir + "MG_AC_Deal", Deal());
    writer.Sound(dir + "MG_AC_FinishLong", FinishRun());
    writer.Sound(dir + "MG_AC_Win", Win());
    writer.Sound(dir + "MG_AC_PopUp", PopUp());
    writer.Sound(dir + "MG_AC_Notice", Notice());
}

} // namespace artgen
