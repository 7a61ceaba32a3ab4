#include "engine/core/Engine.h"
#include "engine/core/Log.h"

int main()
{
    engine::Engine engine;
    engine::Log::Info("Lucky Klondike starting");
    engine.RunFrames(1);
    return 0;
}
