#pragma once

#include "data/EventUtil.h"
#include "engine/core/Component.h"

#include <functional>

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The key box panel: entering it spends the wallet's keys for three keys of its own, each opening
// one of nine boxes of prize pieces; a video brings three more keys. The result panel waits for it
// to close when a key prize lands while it is shown.
class BoxPanel : public engine::Component {
public:
    static constexpr int kBoxes = 9;
    static constexpr int kKeys = 3;

    // The ad front's rewarded video; the scene builder wires it. Left empty, no video is earned.
    std::function<void(std::function<void(bool)> onDone)> showRewardedAd;

    engine::Text* keysText = nullptr;
    engine::GameObject* KeysButton = nullptr;
    engine::GameObject* NoButton = nullptr;
    engine::GameObject* CloseButton = nullptr;
    engine::GameObject* box = nullptr;

    void OnAddKeysADBtn();
    void OnCloseBtn();

    [[nodiscard]] int Max() const { return max; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnOpenBoxItem();
    void WriteKeys();

    int max = kBoxes;
    // Counts the showings, so a video that ends after the panel was closed adds no keys.
    int showing = 0;

    EventConnection openBoxItemConnection;
};
