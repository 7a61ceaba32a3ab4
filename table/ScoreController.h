#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

class CountTime;

// Keeps the best results of won games in the platform store: the fewest moves and the shortest time.
class ScoreController : public engine::Component {
public:
    static inline engine::Ref<ScoreController> instance;
    // The game's clock, whose time a win compares with the best, handed in by the scene builder.
    CountTime* clock = nullptr;

    static constexpr const char* Time_minute = "Time_minute";
    static constexpr const char* Time_second = "Time_second";
    static constexpr const char* Moves = "Moves";

    [[nodiscard]] int GetMovesFromDevice() const;
    void SetMovesToDevice(int moves);
    // Stores the clock's time if it beats the stored best time.
    void CheckBestTime();
    // The stored best time as "mm:ss".
    [[nodiscard]] std::string GetTimeFromDevice() const;
    // The moves before the time, as the win offers them.
    void OfferResults(int countMoves);

protected:
    void Start() override;
    void OnDestroy() override;
};
