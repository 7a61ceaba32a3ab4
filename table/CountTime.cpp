#include "table/CountTime.h"

#include "data/DataManager.h"
#include "engine/core/Time.h"

void CountTime::Start()
{
    if (!instance)
        instance = this;
    StartCounting();
    DataManager::Instance().gameSecondsHook = [] { return instance ? instance->lastSecond : 0; };
}

void CountTime::OnDestroy()
{
    if (instance.get() == this)
        instance = nullptr;
}

void CountTime::Update()
{
    if (!isWin)
        milisecond += engine::Time::DeltaTime();
    if (milisecond >= 1) {
        // The part beyond the whole second is dropped, so the clock runs slightly slow.
        ++second;
        ++lastSecond;
        milisecond = 0;
    }
    if (second >= 60) {
        ++minute;
        second = 0;
    }
    // The statistics save the open game's time at every whole second, so a window resting on a
    // still table wakes for each one.
    if (!isWin)
        engine::Time::WakeAfter(1.0 - milisecond);
}

void CountTime::RestartTime()
{
    minute = 0;
    second = 0;
    milisecond = 0;
    isWin = false;
}

void CountTime::StartCounting()
{
    lastSecond = 0;
    RestartTime();
}
