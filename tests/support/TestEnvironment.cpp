#include <cstdlib>

// Every test program knows where the sources and the build's assets are, whether CTest or a
// developer runs it; a variable already set in the environment wins.
namespace {
const bool environmentReady = [] {
    ::setenv("LK_SOURCE", LK_SOURCE_DIR, 0);
    ::setenv("LK_ASSETS", LK_ASSETS_DIR, 0);
    return true;
}();
} // namespace
