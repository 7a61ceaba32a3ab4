#pragma once

#include "engine/render/RenderTypes.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace engine::test {

// An axis-aligned quad as two triangles sharing the diagonal, corners top-left, top-right,
// bottom-right, bottom-left.
inline DrawCommand Quad(Rect r, Color topLeft, Color topRight, Color bottomRight, Color bottomLeft,
    const Texture* texture = nullptr)
{
    DrawCommand command;
    command.texture = texture;
    command.vertices = { { { r.x, r.y }, topLeft, { 0, 0 } }, { { r.x + r.width, r.y }, topRight, { 1, 0 } },
        { { r.x + r.width, r.y + r.height }, bottomRight, { 1, 1 } },
        { { r.x, r.y + r.height }, bottomLeft, { 0, 1 } } };
    command.indices = { 0, 1, 2, 0, 2, 3 };
    return command;
}

inline DrawCommand Quad(Rect r, Color color, const Texture* texture = nullptr)
{
    return Quad(r, color, color, color, color, texture);
}

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lk-render-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data()))
            path = made;
    }
    ~TempFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path path;
};

} // namespace engine::test
