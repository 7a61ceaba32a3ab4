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
    // The shape is read once per deal: the cards are laid out from the slots, so a resize takes
    // effect with the next deal rather than moving the rows from under the cards.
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
    bool nearlySquare = false;
    if (screenHeight > 0) {
        float ratio = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
        nearlySquare = ratio >= 0.7f && ratio <= 0.8f;
    }
    // Applying the same shape twice leaves the table where it is; crossing the band moves it once.
    if (nearlySquare == lowered)
        return;
    lowered = nearlySquare;
    Shift(lowered ? 1.0f : -1.0f);
}

void ScaleSceneController::Shift(float direction)
{
    for (Transform* object : { Center, Target, Nextcard, btn_nextcard })
        MoveDown(object, direction * ReduceHeight);
    MoveDown(Horizontal, direction * (ReduceHeight - 0.2f));
    for (Transform* object : { btn_hint, btn_newgame, btn_undo })
        MoveDown(object, direction * (ReduceHeight - 0.3f));
}
