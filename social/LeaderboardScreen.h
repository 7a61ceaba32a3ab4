#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace platform {
struct LeaderboardRow;
} // namespace platform

// The local social service's leaderboard screen: the player's ten best games with their date,
// time and moves. It stays on an active holder so the service can reach it while it is hidden.
class LeaderboardScreen : public engine::Component {
public:
    // One line of the board: its place with the date, the time and the moves, in columns.
    struct Row {
        engine::Text* date = nullptr;
        engine::Text* time = nullptr;
        engine::Text* moves = nullptr;
    };

    engine::GameObject* screen = nullptr;
    std::vector<Row> rows; // best first
    engine::Text* emptyText = nullptr;

    void CloseLeaderboardUI();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Show(const std::vector<platform::LeaderboardRow>& board);
    void Hide();
};
