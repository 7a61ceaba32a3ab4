#pragma once

#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

struct Sprite;

// A picture on a canvas: stretched over its rectangle, nine-sliced by the sprite's borders, or
// filled to a fraction (progress bars, countdown rings).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

protected:
    void OnPopulateMesh(UIMesh& mesh) override;
    bool AddMeshInputs(MeshKey& key) const override;

private:
    void AddSimple(UIMesh& mesh, Rect r) const;
    void AddSliced(UIMesh& mesh, Rect r) const;
    void AddFilled(UIMesh& mesh, Rect r) const;
    void AddRadial(UIMesh& mesh, Rect r, float amount) const;
    [[nodiscard]] Rect AspectFitted(Rect r) const;
    [[nodiscard]] Vertex At(Rect r, float nx, float ny) const;
    // Texture coordinates of the sprite: left, right, top and bottom.
    [[nodiscard]] std::array<float, 4> UvBounds() const;
};

} // namespace engine
