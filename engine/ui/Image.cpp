/*
 * Makes the mesh of an image from its rectangle, sprite and fill settings. OnPopulateMesh picks
 * the simple, sliced or filled path by type; the simple and filled ones first fit the rectangle to
 * the sprite's proportions if asked. At turns a fraction of the rectangle into a vertex with
 * matching texture coordinates, so a partly filled image shows a cut-off part of the picture, not
 * a squeezed one. AddMeshInputs has to add each value these paths read, or the kept mesh goes
 * stale.
 */
#include "engine/ui/Image.h"

#include "engine/render/RenderTypes.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

std::array<float, 4> Image::UvBounds() const
{
    // Without a usable texture the whole 0 to 1 range is returned, which also avoids dividing by
    // zero.
    if (!sprite || !sprite->texture || sprite->texture->width <= 0 || sprite->texture->height <= 0)
        return { 0, 1, 0, 1 };
    float w = static_cast<float>(sprite->texture->width);
    float h = static_cast<float>(sprite->texture->height);
    const Rect& s = sprite->rect;
    // Sprite rectangles are measured from the top of the texture. One at (0, 32) sized 64 by 32 in
    // a 128 by 128 texture gives 0, 0.5, 0.25, 0.5.
    return { s.x / w, (s.x + s.width) / w, s.y / h, (s.y + s.height) / h };
}

Vertex Image::At(Rect r, float nx, float ny) const
{
    auto [u0, u1, vTop, vBottom] = UvBounds();
    // Here ny is 0 at the bottom and 1 at the top, while v grows downwards, so v runs from vBottom
    // to vTop.
    return { { r.x + nx * r.width, r.y + ny * r.height }, color,
        { u0 + nx * (u1 - u0), vBottom + ny * (vTop - vBottom) } };
}

void Image::SetNativeSize()
{
    if (!sprite)
        return;
    RectTransform& rect = rectTransform();
    // The anchors are brought together first: only then is the size delta the whole size, with
    // nothing added from the parent.
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta({ sprite->rect.width, sprite->rect.height });
}

Rect Image::AspectFitted(Rect r) const
{
    if (!preserveAspect || !sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0 || r.width <= 0
        || r.height <= 0)
        return r;
    float spriteRatio = sprite->rect.width / sprite->rect.height;
    float rectRatio = r.width / r.height;
    Vec2 pivot = rectTransform().Pivot();
    // The side that is too long shrinks and the spare room is shared out by the pivot. A square
    // sprite in a 200 by 100 rectangle with pivot 0.5 becomes 100 wide and moves right by 50.
    if (spriteRatio > rectRatio) {
        float height = r.width / spriteRatio;
        r.y += (r.height - height) * pivot.y;
        r.height = height;
    } else {
        float width = r.height * spriteRatio;
        r.x += (r.width - width) * pivot.x;
        r.width = width;
    }
    return r;
}

bool Image::AddMeshInputs(MeshKey& key) const
{
    key.Add(color);
    Rect r = rectTransform().GetRect();
    key.Add(Vec2 { r.x, r.y });
    key.Add(Vec2 { r.width, r.height });
    key.Add(rectTransform().Pivot());
    key.Add(static_cast<int>(type));
    key.Add(static_cast<int>(fillMethod));
    key.Add(fillOrigin);
    key.Add(fillAmount);
    key.Add(fillClockwise);
    key.Add(preserveAspect);
    key.Add(static_cast<const void*>(sprite.get()));
    if (sprite) {
        const Texture* texture = sprite->texture.get();
        key.Add(static_cast<const void*>(texture));
        if (texture) {
            key.Add(texture->width);
            key.Add(texture->height);
            // The version is copied into the mesh, so a change of it must build the mesh anew even
            // if the texture object is the same.
            key.Add(texture->version);
        }
        key.Add(Vec2 { sprite->rect.x, sprite->rect.y });
        key.Add(Vec2 { sprite->rect.width, sprite->rect.height });
        for (float border : sprite->border)
            key.Add(border);
    }
    return true;
}

void Image::OnPopulateMesh(UIMesh& mesh)
{
    if (sprite && sprite->texture) {
        mesh.texture = sprite->texture.get();
        mesh.textureVersion = sprite->texture->version;
    }
    Rect r = rectTransform().GetRect();
    switch (type) {
    case Type::Simple:
        AddSimple(mesh, AspectFitted(r));
        break;
    case Type::Sliced:
        AddSliced(mesh, r);
        break;
    case Type::Filled:
        AddFilled(mesh, AspectFitted(r));
        break;
    }
}

void Image::AddSimple(UIMesh& mesh, Rect r) const
{
    mesh.AddQuad({ At(r, 0, 1), At(r, 1, 1), At(r, 1, 0), At(r, 0, 0) });
}

void Image::AddSliced(UIMesh& mesh, Rect r) const
{
    if (!sprite || !sprite->texture
        || (sprite->border[0] == 0 && sprite->border[1] == 0 && sprite->border[2] == 0
            && sprite->border[3] == 0)) {
        AddSimple(mesh, r);
        return;
    }
    float left = sprite->border[0], bottom = sprite->border[1], right = sprite->border[2],
          top = sprite->border[3];
    // A rectangle narrower than the borders shrinks them alike rather than turning the middle inside out.
    float sx = left + right > r.width && left + right > 0 ? r.width / (left + right) : 1;
    // With left and right borders of 30 in a width of 40, the horizontal scale is 2/3: each border
    // shrinks to 20 and no middle is left.
    float sy = bottom + top > r.height && bottom + top > 0 ? r.height / (bottom + top) : 1;
    auto [u0, u1, vTop, vBottom] = UvBounds();
    float tw = static_cast<float>(sprite->texture->width);
    float th = static_cast<float>(sprite->texture->height);
    float xs[4] = { r.x, r.x + left * sx, r.x + r.width - right * sx, r.x + r.width };
    float ys[4] = { r.y, r.y + bottom * sy, r.y + r.height - top * sy, r.y + r.height };
    // Only positions are scaled; the texture coordinates keep the full borders, so a shrunken
    // corner still shows its whole picture. Borders are divided by the texture's size because the
    // coordinates span the texture, not the sprite.
    float us[4] = { u0, u0 + left / tw, u1 - right / tw, u1 };
    float vs[4] = { vBottom, vBottom - bottom / th, vTop + top / th, vTop };
    auto vertex = [&](int i, int j) { return Vertex { { xs[i], ys[j] }, color, { us[i], vs[j] } }; };
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // A zero border or a used-up middle leaves an empty column or row, which gets no quad.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0)
                continue;
            mesh.AddQuad({ vertex(i, j + 1), vertex(i + 1, j + 1), vertex(i + 1, j), vertex(i, j) });
        }
    }
}

void Image::AddFilled(UIMesh& mesh, Rect r) const
{
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0)
        return;
    switch (fillMethod) {
    case FillMethod::Horizontal: {
        // Origin 1 fills from the far side: an amount of 0.25 covers 0.75 to 1.
        float from = fillOrigin == 1 ? 1 - amount : 0;
        float to = from + amount;
        mesh.AddQuad({ At(r, from, 1), At(r, to, 1), At(r, to, 0), At(r, from, 0) });
        break;
    }
    case FillMethod::Vertical: {
        float from = fillOrigin == 1 ? 1 - amount : 0;
        float to = from + amount;
        mesh.AddQuad({ At(r, 0, to), At(r, 1, to), At(r, 1, from), At(r, 0, from) });
        break;
    }
    case FillMethod::Radial360:
        AddRadial(mesh, r, amount);
        break;
    }
}

void Image::AddRadial(UIMesh& mesh, Rect r, float amount) const
{
    constexpr float kDegrees = std::numbers::pi_v<float> / 180;
    static constexpr float kOriginAngles[4] = { -90, 0, 90, 180 };
    float start = kOriginAngles[std::clamp(fillOrigin, 0, 3)];
    float direction = fillClockwise ? -1.0f : 1.0f;
    float sweep = amount * 360;

    // Between two corners the ray's end runs along one edge, so each piece is an exact triangle.
    std::vector<float> angles { start };
    // Corners lie at 45 degrees plus quarter turns. Starts run from -90 to 180 and a sweep is at
    // most 360 either way, so angles from -450 to 540 can occur; these steps cover -495 to 585.
    // Starting at -90 clockwise with amount 0.5, the corners kept are -135 and -225, and the sweep
    // ends at -270.
    for (int k = -6; k <= 6; ++k) {
        float corner = 45.0f + 90.0f * static_cast<float>(k);
        float travelled = (corner - start) * direction;
        if (travelled > 0 && travelled < sweep)
            angles.push_back(corner);
    }
    // The start stays first and the corners are ordered by distance travelled, which for a
    // clockwise fill means falling angles.
    std::sort(angles.begin() + 1, angles.end(),
        [&](float a, float b) { return (a - start) * direction < (b - start) * direction; });
    angles.push_back(start + direction * sweep);

    auto edgePoint = [&](float degrees) {
        float c = std::cos(degrees * kDegrees);
        float s = std::sin(degrees * kDegrees);
        // Dividing by the larger part pushes the point from the circle out to the square's edge:
        // at 45 degrees both parts become 1, the top right corner. This works in fractions of the
        // rectangle, so it holds for any proportions.
        float m = std::max(std::abs(c), std::abs(s));
        return At(r, 0.5f + 0.5f * c / m, 0.5f + 0.5f * s / m);
    };
    Vertex centre = At(r, 0.5f, 0.5f);
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        Vertex a = edgePoint(angles[i]);
        Vertex b = edgePoint(angles[i + 1]);
        // The last two corners swap with the direction so that the triangles wind the same way.
        if (fillClockwise)
            mesh.AddTriangle(centre, a, b);
        else
            mesh.AddTriangle(centre, b, a);
    }
}

} // namespace engine
