/*
 * Turns a list of points into a path that can be walked at even speed. The constructor measures
 * the curve in short straight steps and stores the running length; PointAt searches that table to
 * turn a distance into a segment and a position within it, which SegmentPoint evaluates.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace engine {

TweenPath::TweenPath(std::vector<Vec3> pathPoints, PathType pathType)
    : points(std::move(pathPoints))
    , type(pathType)
{
    // PointAt relies on there being at least one point.
    if (points.empty())
        points.push_back({});
    int segments = static_cast<int>(points.size()) - 1;
    // Three points give 2 * 24 + 1 = 49 entries, with point i at entry i * 24.
    lengths.push_back(0);
    for (int s = 0; s < segments; ++s) {
        Vec3 previous = points[static_cast<size_t>(s)];
        for (int i = 1; i <= kSamplesPerSegment; ++i) {
            Vec3 p = SegmentPoint(s, static_cast<float>(i) / kSamplesPerSegment);
            total += (p - previous).Length();
            lengths.push_back(total);
            previous = p;
        }
    }
}

Vec3 TweenPath::SegmentPoint(int segment, float t) const
{
    auto at = [&](int i) {
        int last = static_cast<int>(points.size()) - 1;
        // Beyond the ends the curve continues in a straight line, mirrored through the end point.
        if (i < 0)
            return points[0] * 2 - points[1];
        if (i > last)
            return points[static_cast<size_t>(last)] * 2 - points[static_cast<size_t>(last - 1)];
        return points[static_cast<size_t>(i)];
    };
    Vec3 p1 = at(segment);
    Vec3 p2 = at(segment + 1);
    if (t <= 0)
        return p1;
    if (t >= 1)
        return p2;
    if (type == PathType::Linear)
        return Vec3::Lerp(p1, p2, t);
    Vec3 p0 = at(segment - 1);
    Vec3 p3 = at(segment + 2);
    float t2 = t * t;
    float t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3)
        * 0.5f;
}

Vec3 TweenPath::PointAt(float fraction) const
{
    if (points.size() < 2 || total <= 0 || fraction >= 1)
        return points.back();
    if (fraction <= 0)
        return points.front();
    float distance = fraction * total;
    // The leading 0 is below distance, so the search never returns the first entry and the
    // subtraction cannot wrap. On a linear path with points at 0, 24 and 72, fraction 0.5 gives
    // distance 36, sample 30, segment 1 and t 0.25.
    auto it = std::upper_bound(lengths.begin(), lengths.end(), distance);
    size_t sample = static_cast<size_t>(std::distance(lengths.begin(), it)) - 1;
    if (sample + 1 >= lengths.size())
        return points.back();
    float span = lengths[sample + 1] - lengths[sample];
    float within = span > 0 ? (distance - lengths[sample]) / span : 0;
    int segment = static_cast<int>(sample) / kSamplesPerSegment;
    float t = (static_cast<float>(sample % kSamplesPerSegment) + within) / kSamplesPerSegment;
    return SegmentPoint(segment, t);
}

float TweenPath::FractionAt(int pointIndex) const
{
    if (total <= 0 || pointIndex <= 0)
        return 0;
    size_t sample = static_cast<size_t>(pointIndex) * kSamplesPerSegment;
    // An index past the last point counts as the end.
    if (sample >= lengths.size())
        return 1;
    return lengths[sample] / total;
}

} // namespace engine
