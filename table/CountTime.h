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

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
