#include "engine/ui/UISystem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasCollector.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}

} // namespace

UISystem& UISystem::Install(Engine& engine)
{
    Input::Install(engine);
    if (!engine.GetSystem<EventSystem>())
        engine.AddSystem(std::make_unique<EventSystem>());
    if (auto* existing = engine.GetSystem<UISystem>())
        return *existing;
    auto& system = engine.AddSystem(std::make_unique<UISystem>());
    system.EnsureRegistered();
    return system;
}

UISystem* UISystem::Current()
{
    return Engine::Exists() ? Engine::Current().GetSystem<UISystem>() : nullptr;
}

void UISystem::EnsureRegistered()
{
    // The render system may be added after the UI, so registration is retried until it exists. The
    // UI never unregisters: both live until the engine goes, and no frame is drawn after that starts.
    if (RenderSystem* render = RenderSystem::Current(); render && !render->IsRegistered(*this))
        render->Register(*this);
}

void UISystem::Tick(FramePhase phase)
{
    if (phase == FramePhase::Input)
        EnsureRegistered();
}

void UISystem::CollectDraws(std::vector<DrawCommand>& out)
{
    if (!Engine::Exists())
        return;
    CanvasCollector::Collect(Engine::Current().GetWorld(), batches);
    size_t count = 0;
    for (const CanvasBatch& batch : batches)
        count += batch.graphics.size();
    if (meshes.size() < count)
        meshes.resize(count);

    size_t k = 0;
    for (const CanvasBatch& batch : batches) {
        for (const CanvasGraphic& entry : batch.graphics)
            entry.graphic->BuildMesh(meshes[k++]);
    }
    // A label laid out early in the frame may have had its atlas grow under it since.
    k = 0;
    for (const CanvasBatch& batch : batches) {
        for (const CanvasGraphic& entry : batch.graphics) {
            UIMesh& mesh = meshes[k++];
            if (mesh.texture && mesh.texture->version != mesh.textureVersion)
                entry.graphic->BuildMesh(mesh);
        }
    }

    const Camera* camera = Camera::Main();
    Vec3 cameraPosition = camera ? camera->transform().Position() : Vec3 {};
    float orthographicSize = camera ? camera->orthographicSize : Camera::kDefaultSize;

    RenderSystem* render = RenderSystem::Current();
    k = 0;
    for (const CanvasBatch& batch : batches) {
        for (const CanvasGraphic& entry : batch.graphics) {
            const UIMesh& mesh = meshes[k++];
            Color tint = entry.graphic->Tint();
            float alpha = entry.alpha * tint.a;
            if (mesh.vertices.empty() || alpha <= 0)
                continue;
            if (out.empty() || out.back().texture != mesh.texture || !SameClip(out.back().clip, entry.clip)) {
                DrawCommand command = render ? render->SpareCommand() : DrawCommand {};
                command.texture = mesh.texture;
                command.clip = entry.clip;
                out.push_back(std::move(command));
            }
            DrawCommand& command = out.back();
            const Mat4& matrix = entry.graphic->transform().LocalToWorldMatrix();
            uint32_t base = static_cast<uint32_t>(command.vertices.size());
            for (const Vertex& v : mesh.vertices) {
                Vec3 world = matrix.TransformPoint({ v.position.x, v.position.y, 0 });
                Vec2 screen;
                if (batch.overlay) {
                    screen = { world.x, kReferenceHeight - world.y };
                } else {
                    Vec3 s = Camera::WorldToScreen(world, cameraPosition, orthographicSize);
                    screen = { s.x, s.y };
                }
                Color c { v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * alpha };
                command.vertices.push_back({ screen, c, v.uv });
            }
            for (uint32_t i = 0; i < static_cast<uint32_t>(mesh.vertices.size()); ++i)
                command.indices.push_back(base + i);
        }
    }
}

} // namespace engine
