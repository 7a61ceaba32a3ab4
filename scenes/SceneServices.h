#pragma once

#include "engine/core/Ref.h"

#include <memory>

namespace NetAndNoti {
class NetworkManager;
} // namespace NetAndNoti

namespace scenes {

// What the game scene's builders hand one another: the builder that makes a service fills its
// handle, and the calls other builders wired read it when they are made. A handle is empty until its
// object is built and again once the object is destroyed, so a call then finds nothing.
struct SceneServices {
    engine::Ref<NetAndNoti::NetworkManager> reporter;
};

using SharedServices = std::shared_ptr<const SceneServices>;

} // namespace scenes
