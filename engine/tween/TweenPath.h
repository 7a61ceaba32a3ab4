#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

enum class PathType { Linear, CatmullRom };

// A path through a list of points, walked at constant speed: PointAt(0.5) is half the length along
// the path. A Catmull-Rom path is a smooth curve passing through every point.
class TweenPath {
public:
    TweenPath(std::vector<Vec3> points, PathType type);

    [[nodiscard]] Vec3 PointAt(float fraction) const;
    // How far along the path (0 to 1) the point with that index lies.
    [[nodiscard]] float FractionAt(int pointIndex) const;
    [[nodiscard]] float Length() const { return total; }

private:
    static constexpr int kSamplesPerSegment = 24;

    [[nodiscard]] Vec3 SegmentPoint(int segment, float t) const;

    std::vector<Vec3> points;
    PathType type;
    std::vector<float> lengths; // cumulative length at every sample, kSamplesPerSegment per segment
    float total = 0;
};

} // namespace engine
