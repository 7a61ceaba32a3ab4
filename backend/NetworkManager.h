#pragma once

#include "backend/LevelEventData.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class WebRequest;
}

namespace NetAndNoti {

// Reports game starts and level passes to every statistics server. Replies are only logged: nothing
// the servers say changes the game, and nothing is queued or sent again, except that a server which
// does not know the device (403) gets one registration.
class NetworkManager : public engine::Component {
public:
    std::string DeviceId;
    bool isGetAdId = false;

    // Reports to every server in one frame. The form always counts one event; event_count is kept for
    // the callers' sake and not sent.
    void SendLevelPassEvent(
        std::string_view lvType, int levelIndex, bool isBoss, int scoreGet, int event_count);
    [[nodiscard]] const std::string& GetAdId();

protected:
    void Awake() override;
    void Start() override;

private:
    enum class Report { GameStart, LevelPass };

    void DetermineDeviceId();
    void KeepDeviceId(std::string id);
    engine::Routine SendGameStart();
    engine::Routine Exchange(std::string baseUrl, Report report, std::string data);
    static void LogReply(const engine::WebRequest& request);
};

} // namespace NetAndNoti
