#pragma once

// The clips the audio service knows; the values index its path table.
enum class MG_PlayAudioType : int {
    BGM = 0,
    Button = 1,
    SpinDice = 2,
    SpinSlots = 3,
    Fly = 4,
    CaiDai = 5,
};
