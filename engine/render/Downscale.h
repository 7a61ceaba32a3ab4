#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The picture averaged down to width x height, each texel the mean of the area it covers, colours
// weighted by alpha so that transparent texels do not darken the edges of a card.
std::vector<uint32_t> Downscale(
    const uint32_t* texels, int sourceWidth, int sourceHeight, int width, int height);

} // namespace engine
