/*
 * Declares a composer whose clip methods each return one finished clip as float samples, while
 * ComposeAll builds them all and passes them to the writer.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace artgen {

class AssetWriter;

// Synthesises the game's sound clips: mono, 44.1 kHz, written as 16-bit PCM.
class SoundDesigner {
public:
    explicit SoundDesigner(AssetWriter& writer);
    void ComposeAll();

    [[nodiscard]] std::vector<float> CardMove();
    [[nodiscard]] std::vector<float> Click();
    [[nodiscard]] std::vector<float> Deal();
    [[nodiscard]] std::vector<float> FinishRun();
    [[nodiscard]] std::vector<float> Win();
    [[nodiscard]] std::vector<float> PopUp();
    [[nodiscard]] std::vector<float> Notice();
    [[nodiscard]] std::vector<float> Music();
    [[nodiscard]] std::vector<float> Dice();
    [[nodiscard]] std::vector<float> Slots();
    [[nodiscard]] std::vector<float> Whoosh();
    [[nodiscard]] std::vector<float> Confetti();

private:
    float Noise();

    // Held by reference, so the writer has to outlive this object.
    AssetWriter& writer;
    // Must not be zero, since the shifts in Noise would then yield zero forever.
    uint32_t noiseState = 0x2545f491u;
};

} // namespace artgen
