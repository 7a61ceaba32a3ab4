#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

// The video adverts of an earlier ad network, kept as one lasting instance that shows nothing.
class VideoAdsStub : public engine::Component {
public:
    static inline engine::Ref<VideoAdsStub> instance;

    std::string gameID;

    void ShowVideo() { }
    void ShowRewardedVideo() { }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
