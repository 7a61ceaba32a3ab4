#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIMesh.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace engine {

class Canvas;
class RectTransform;
class UISystem;

// What a mesh is made from, word by word: two equal keys build the same mesh. Floats are kept by
// their bits, so a value that changes at all makes the mesh anew.
class MeshKey {
public:
    void Clear() { words.clear(); }
    void Add(uint32_t word) { words.push_back(word); }
    void Add(int value) { Add(static_cast<uint32_t>(value)); }
    void Add(bool value) { Add(static_cast<uint32_t>(value)); }
    void Add(float value)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Add(bits);
    }
    void Add(Vec2 value)
    {
        Add(value.x);
        Add(value.y);
    }
    void Add(Color value)
    {
        Add(value.r);
        Add(value.g);
        Add(value.b);
        Add(value.a);
    }
    void Add(const void* pointer)
    {
        auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer));
        Add(static_cast<uint32_t>(address));
        Add(static_cast<uint32_t>(address >> 32));
    }
    void Add(std::string_view text);
    bool operator==(const MeshKey&) const = default;

private:
    std::vector<uint32_t> words;
};

// Something a canvas draws and the event system can hit: an image, a label.
class Graphic : public Component {
public:
    Graphic();

    Color color { 1, 1, 1, 1 };
    bool raycastTarget = true;

    [[nodiscard]] RectTransform& rectTransform();
    [[nodiscard]] const RectTransform& rectTransform() const;
    [[nodiscard]] Canvas* GetCanvas() const;

    // A colour multiplied in at drawing time, set by the button or toggle that uses this graphic, so
    // the graphic's own colour stays what the game set.
    [[nodiscard]] Color Tint() const { return tint; }
    void SetTint(Color value) { tint = value; }

    // Builds the mesh and lets the enabled mesh modifiers on the object change it.
    void BuildMesh(UIMesh& mesh);
    // The mesh BuildMesh makes, kept from the last call while nothing it is made from changed.
    const UIMesh& CurrentMesh();
    // How many times CurrentMesh has built the mesh anew.
    [[nodiscard]] uint64_t MeshBuilds() const { return meshBuilds; }
    // Whether a point in the graphic's local space lies on it.
    [[nodiscard]] virtual bool HitTest(Vec2 localPoint) const;

protected:
    void Awake() override;
    // A quad of the graphic's colour over its rectangle.
    virtual void OnPopulateMesh(UIMesh& mesh);
    // Adds everything OnPopulateMesh reads to the key. A graphic that cannot tell answers false and is
    // built every time; a subclass that draws differently must answer for itself.
    virtual bool AddMeshInputs(MeshKey& key) const;

private:
    friend class UISystem;
    // The enabled mesh modifiers on the object and what each reads; false when one cannot tell.
    bool AddModifierInputs(MeshKey& key) const;

    // The mesh in canvas screen pixels as the UI last drew it, and what it was made from.
    struct ScreenMesh {
        uint64_t builds = 0;
        Mat4 matrix;
        Color tint;
        float alpha = 0;
        bool overlay = false;
        Vec3 cameraPosition;
        float orthographicSize = 0;
        bool valid = false;
        std::vector<Vertex> vertices;
    };

    Color tint { 1, 1, 1, 1 };
    Ref<RectTransform> rect;
    UIMesh kept;
    MeshKey keptKey;
    MeshKey scratchKey;
    bool keptValid = false;
    uint64_t meshBuilds = 0;
    ScreenMesh screen;
};

} // namespace engine
