#include "effects/GradientTextShadow2.h"

#include "engine/ui/Graphic.h"

#include <memory>

namespace {

// The working stream is kept between rebuilds, since labels rebuild every frame they change.
std::vector<engine::Vertex>& PooledStream()
{
    static std::vector<engine::Vertex> stream;
    return stream;
}

} // namespace

engine::Color GradientTextShadow2::ToColor(Color8 color)
{
    return { color[0] / 255.0f, color[1] / 255.0f, color[2] / 255.0f, color[3] / 255.0f };
}

bool GradientTextShadow2::AddMeshInputs(engine::MeshKey& key) const
{
    for (const Color8* color : { &topColor, &bottomColor })
        key.Add(static_cast<uint32_t>((*color)[0]) | static_cast<uint32_t>((*color)[1]) << 8
            | static_cast<uint32_t>((*color)[2]) << 16 | static_cast<uint32_t>((*color)[3]) << 24);
    key.Add(useEffect);
    key.Add(effectColor);
    key.Add(effectDistance);
    return true;
}

void GradientTextShadow2::ModifyMesh(std::vector<engine::Vertex>& vertices)
{
    std::vector<engine::Vertex>& stream = PooledStream();
    stream.assign(vertices.begin(), vertices.end());
    size_t count = stream.size();
    engine::Color top = ToColor(topColor);
    engine::Color bottom = ToColor(bottomColor);
    constexpr size_t kGroup = DefautlVertexNumPerFont;
    // A quad is upper left, upper right, lower right; lower right, lower left, upper left.
    for (size_t i = 0; i + kGroup <= count; i += kGroup) {
        stream[i].color = top;
        stream[i + 1].color = top;
        stream[i + 5].color = top;
        stream[i + 2].color = bottom;
        stream[i + 3].color = bottom;
        stream[i + 4].color = bottom;
    }
    if (useEffect) {
        // Shadows first, so the characters are drawn over them.
        stream.reserve(count * 2);
        for (size_t i = 0; i < count; ++i) {
            stream.push_back(stream[i]);
            stream[i].position = stream[i].position + effectDistance;
            stream[i].color = effectColor;
        }
    }
    vertices.assign(stream.begin(), stream.end());
    stream.clear();
}
