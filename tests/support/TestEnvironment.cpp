#include "scenes/GameLayers.h"

#include <cstdlib>

// Every test program knows where the sources and the build's assets are, whether CTest or a
// developer runs it; a variable already set in the environment wins.
namespace {
const bool environmentReady = [] {
    ::setenv("LK_SOURCE", LK_SOURCE_DIR, 0);
    ::setenv("LK_ASSETS", LK_ASSETS_DIR, 0);
    // The game's pieces are tested on the layers the game defines at start.
    scenes::DefineGameLayers();
    return true;
}();
} // namespace
