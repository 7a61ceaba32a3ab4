#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Text;
}

// The loading scene's loader: after 2 s it loads the game scene in the background and hands over.
class LoadingScenes : public engine::Component {
public:
    bool loadScene = false;
    std::string NextScene = "Game";
    engine::Text* loadingText = nullptr;

    engine::Routine LoadNewScene();

protected:
    void Update() override;
};
