#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The game clock: minutes and seconds of the current game, and the whole seconds counted since the
// clock started, which a restart of the deal keeps.
class CountTime : public engine::Component {
public:
    static inline engine::Ref<CountTime> instance;

    int minute = 0;
    int second = 0;
    float milisecond = 0;
    bool isWin = false;
    int lastSecond = 0;

    void RestartTime();
    // Counts from zero again, whole seconds included: the table shows its deal now, and the time
    // before it (the launch panel) belongs to no game.
    void StartCounting();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
