#pragma once

#include "engine/core/Component.h"

#include <functional>

namespace engine {
class Button;
class Text;
} // namespace engine

// The daily task: start a game from here and win it. Play is offered once per run until today's
// task is done; the trophy can be reached once it is.
class EverydayTaskPanel : public engine::Component {
public:
    engine::Button* trophyBtn = nullptr;
    engine::Button* playTaskBtn = nullptr;
    // Says what the player can do now: start the task, win its game, or come back tomorrow.
    engine::Text* content = nullptr;

    // The switchboard's next deal (one second later) and its auto-closing message; the scene
    // builder points them at UIManager.
    std::function<void()> playNext;
    std::function<void()> showTaskDone;

    void OnPlayTaskBtn();
    void OnTrophyBtn();
    void OnCloseBtn();

protected:
    void OnEnable() override;

private:
    void RefreshButtons();
};
