#include "shell/ScaleSceneController.h"

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

void MoveDown(Transform* object, float by)
{
    if (!object)
        return;
    Vec3 position = object->Position();
    position.y -= by;
    object->SetPosition(position);
}

} // namespace

void ScaleSceneController::Awake()
{
    int width = 1080;
    int height = 1920;
    if (auto* application = Engine::Current().GetSystem<Application>()) {
        width = application->ScreenWidth();
        height = application->ScreenHeight();
    }
    Apply(width, height);
}

void ScaleSceneController::Apply(int screenWidth, int screenHeight)
{
    ReduceHeight = 0.45f;
    if (screenHeight <= 0)
        return;
    float ratio = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    if (ratio < 0.7f || ratio > 0.8f)
        return;
    for (Transform* object : { Center, Target, Nextcard, btn_nextcard })
        MoveDown(object, ReduceHeight);
    MoveDown(Horizontal, ReduceHeight - 0.2f);
    for (Transform* object : { btn_hint, btn_newgame, btn_undo })
        MoveDown(object, ReduceHeight - 0.3f);
}
