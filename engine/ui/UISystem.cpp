/*
 * Turns the active canvases into draw commands in screen pixels. Install sets up the systems and
 * registers this one as a draw provider, which Tick retries at each input phase. CollectDraws
 * gathers the batches, fetches a mesh per graphic, fetches again where the texture has changed
 * since, and then appends the vertices to the commands. ScreenVertices does the transform and
 * tinting and keeps its result on the graphic for the next frame.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasCollector.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

#include <cstring>

namespace engine {

namespace {

bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    // Reached only when both are set or both are empty; two empty clips count as the same.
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
    meshes.clear();
    meshes.reserve(count);
    for (const CanvasBatch& batch : batches) {
        for (const CanvasGraphic& entry : batch.graphics)
            meshes.push_back(&entry.graphic->CurrentMesh());
    }
    // A label laid out early in the frame may have had its atlas grow under it since.
    size_t k = 0;
    // A separate pass after all meshes are fetched, so that a version raised while a later graphic
    // was fetched is noticed for the earlier ones too.
    for (const CanvasBatch& batch : batches) {
        for (const CanvasGraphic& entry : batch.graphics) {
            const UIMesh* mesh = meshes[k];
            if (mesh->texture && mesh->texture->version != mesh->textureVersion)
                meshes[k] = &entry.graphic->CurrentMesh();
            ++k;
        }
    }

    const Camera* camera = Camera::Main();
    // Without a main camera, world canvases are drawn as seen from the origin at the default size.
    Vec3 cameraPosition = camera ? camera->transform().Position() : Vec3 {};
    float orthographicSize = camera ? camera->orthographicSize : Camera::kDefaultSize;

    RenderSystem* render = RenderSystem::Current();
    k = 0;
    for (const CanvasBatch& batch : batches) {
        for (const CanvasGraphic& entry : batch.graphics) {
            // The index moves on before the skip below, so meshes stays aligned with the walk over
            // the batches.
            const UIMesh& mesh = *meshes[k++];
            Graphic& graphic = *entry.graphic;
            Color tint = graphic.Tint();
            float alpha = entry.alpha * tint.a;
            // Skipping here, before a command is chosen, also keeps an invisible graphic from
            // splitting a run that shares one command.
            if (mesh.vertices.empty() || alpha <= 0)
                continue;
            // Only the last command is considered for joining, which keeps the draw order:
            // graphics with textures A, A, B, A give three commands, not two.
            if (out.empty() || out.back().texture != mesh.texture || !SameClip(out.back().clip, entry.clip)) {
                DrawCommand command = render ? render->SpareCommand() : DrawCommand {};
                command.texture = mesh.texture;
                command.clip = entry.clip;
                out.push_back(std::move(command));
            }
            DrawCommand& command = out.back();
            const std::vector<Vertex>& screen
                = ScreenVertices(graphic, mesh, batch.overlay, alpha, cameraPosition, orthographicSize);
            // Indices count from the start of the command's own vertices: if it already holds 6,
            // the next quad gets indices 6 to 11.
            uint32_t base = static_cast<uint32_t>(command.vertices.size());
            command.vertices.insert(command.vertices.end(), screen.begin(), screen.end());
            for (uint32_t i = 0; i < static_cast<uint32_t>(screen.size()); ++i)
                command.indices.push_back(base + i);
        }
    }
}

const std::vector<Vertex>& UISystem::ScreenVertices(Graphic& graphic, const UIMesh& mesh, bool overlay,
    float alpha, Vec3 cameraPosition, float orthographicSize)
{
    Graphic::ScreenMesh& kept = graphic.screen;
    const Mat4& matrix = graphic.transform().LocalToWorldMatrix();
    Color tint = graphic.Tint();
    // Bit for bit: a value that moved at all is drawn anew.
    // The values are plain floats with no padding; comparing their bits is the point here.
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // The camera is compared for world canvases only, as overlay positions do not depend on it; a
    // moving camera therefore leaves overlay vertices reusable. Any new input to the vertices
    // below must be added both to this test and to the stored values.
    if (kept.valid && kept.builds == graphic.MeshBuilds() && kept.overlay == overlay
        && same(kept.alpha, alpha) && same(kept.tint, tint) && same(kept.matrix, matrix)
        && (overlay
            || (same(kept.cameraPosition, cameraPosition) && same(kept.orthographicSize, orthographicSize))))
        return kept.vertices;
    kept.valid = true;
    kept.builds = graphic.MeshBuilds();
    kept.overlay = overlay;
    kept.alpha = alpha;
    kept.tint = tint;
    kept.matrix = matrix;
    kept.cameraPosition = cameraPosition;
    kept.orthographicSize = orthographicSize;
    kept.vertices.clear();
    for (const Vertex& v : mesh.vertices) {
        Vec3 world = matrix.TransformPoint({ v.position.x, v.position.y, 0 });
        Vec2 screen;
        if (overlay) {
            // World y runs up and screen y runs down, so a point at kReferenceHeight lands on
            // screen y 0.
            screen = { world.x, kReferenceHeight - world.y };
        } else {
            Vec3 s = Camera::WorldToScreen(world, cameraPosition, orthographicSize);
            screen = { s.x, s.y };
        }
        // The tint's own alpha is already part of alpha, so it is not applied again: a group alpha
        // of 0.5 and a tint alpha of 0.5 arrive here as 0.25.
        Color c { v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * alpha };
        kept.vertices.push_back({ screen, c, v.uv });
    }
    return kept.vertices;
}

} // namespace engine
