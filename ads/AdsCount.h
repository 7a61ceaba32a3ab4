#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// A lasting counter of adverts, kept for the objects that still carry it; nothing raises it.
class AdsCount : public engine::Component {
public:
    static inline engine::Ref<AdsCount> instance;

    int countAds = 0;

    void IncreaseCount() { ++countAds; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
