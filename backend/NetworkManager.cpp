/*
 * Posts game-start and level-pass reports as forms to the addresses held by NetConfig. Awake sets
 * the web client's time limits and begins the search for a device identifier, and Start launches
 * the game-start reports. Each report runs in its own Exchange coroutine, which waits until
 * KeepDeviceId has set isGetAdId, so a report may be requested before the identifier is known.
 */
#include "backend/NetworkManager.h"

#include "backend/NetConfig.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/web/WebClient.h"
#include "engine/web/WebRequest.h"

#include <utility>
#include <vector>

using namespace engine;

namespace NetAndNoti {

namespace {

constexpr std::string_view kDeviceIdKey = "strAdvertisingID";

KeyValueStore* PlayerStore()
{
    auto* system = Engine::Current().GetSystem<StoreSystem>();
    return system ? &system->Get() : nullptr;
}

} // namespace

void NetworkManager::Awake()
{
    if (auto* client = Engine::Current().GetSystem<WebClient>()) {
        client->SetConnectTimeout(NetConfig::kConnectTimeoutSeconds);
        client->SetTransferTimeout(NetConfig::kTransferTimeoutSeconds);
    }
    DetermineDeviceId();
}

void NetworkManager::Start()
{
    StartCoroutine(SendGameStart());
}

void NetworkManager::DetermineDeviceId()
{
    // A stored identifier is used at once; the platform is asked only when there is no store or
    // the stored value is empty.
    if (KeyValueStore* store = PlayerStore()) {
        std::string stored = store->GetString(kDeviceIdKey);
        if (!stored.empty()) {
            KeepDeviceId(std::move(stored));
            return;
        }
    }
    auto* application = Engine::Current().GetSystem<Application>();
    // isGetAdId stays false on this path, so exchanges remain at their wait and post nothing.
    if (!application) {
        Log::Error("No application service: the device has no identifier and nothing is reported");
        return;
    }
    // The answer comes on a later frame, possibly after a new deal has replaced this reporter.
    Ref<NetworkManager> self(this);
    application->RequestAdvertisingIdentifierAsync(
        [self](const std::string& id, bool, const std::string& error) {
            NetworkManager* manager = self.get();
            if (!manager)
                return;
            if (!id.empty()) {
                manager->KeepDeviceId(id);
                return;
            }
            Log::Info("获取广告ID失败: {}", error);
            // The fallback is stored under the same key as an advertising identifier, so a
            // non-empty one is also what later runs read back.
            manager->KeepDeviceId(Engine::Current().GetSystem<Application>()->DeviceUniqueIdentifier());
        });
}

void NetworkManager::KeepDeviceId(std::string id)
{
    if (KeyValueStore* store = PlayerStore()) {
        store->SetString(kDeviceIdKey, id);
        store->Flush();
    }
    // The identifier is set before the flag because a waiting Exchange reads it as soon as it sees
    // the flag.
    DeviceId = std::move(id);
    isGetAdId = true;
}

const std::string& NetworkManager::GetAdId()
{
    // This fallback is neither stored nor does it set isGetAdId; a later KeepDeviceId overwrites
    // it.
    if (DeviceId.empty()) {
        if (auto* application = Engine::Current().GetSystem<Application>())
            DeviceId = application->DeviceUniqueIdentifier();
    }
    return DeviceId;
}

void NetworkManager::SendLevelPassEvent(
    std::string_view lvType, int levelIndex, bool isBoss, int scoreGet, int /*event_count*/)
{
    LevelEventData data {
        .level_type = std::string(lvType), .score = scoreGet, .level_index = levelIndex, .is_boss = isBoss
    };
    std::string text = Json::ToCompact(data);
    for (const std::string& url : NetConfig::Urls())
        StartCoroutine(Exchange(url, Report::LevelPass, text));
}

Routine NetworkManager::SendGameStart()
{
    // A copy: the routine outlives this frame, and the settings may be replaced meanwhile.
    std::vector<std::string> urls = NetConfig::Urls();
    // Starts are spread over frames: with three addresses, the first goes out at once, the second
    // a frame later and the third a frame after that.
    for (size_t i = 0; i < urls.size(); ++i) {
        if (i > 0)
            co_await NextFrame();
        StartCoroutine(Exchange(urls[i], Report::GameStart, "{}"));
    }
}

// The strings are taken by value because the coroutine outlives the call: a reference into the
// address list would dangle once SetUrls replaced it.
Routine NetworkManager::Exchange(std::string baseUrl, Report report, std::string data)
{
    if (!isGetAdId)
        co_await WaitUntil([this] { return isGetAdId; });

    WebRequest::Fields fields {
        { std::string(NetConfig::Param_DeviceId), GetAdId() },
        { std::string(NetConfig::Param_GameId), std::to_string(NetConfig::GameId) },
        { std::string(NetConfig::Param_Data), std::move(data) },
    };
    std::string_view path = NetConfig::Api_GameStart;
    if (report == Report::LevelPass) {
        path = NetConfig::Api_PassLevel;
        fields.emplace_back(std::string(NetConfig::event_count), "1");
    }
    auto request = WebRequest::PostForm(baseUrl + std::string(path), std::move(fields));
    co_await request;
    LogReply(*request);
    // Only 403 leads on to registration; every other code, success or failure, ends the exchange
    // here.
    if (request->ResponseCode() != NetConfig::FailCode)
        co_return;

    // Registration carries the device identifier alone. Its reply is logged without a check, and
    // the refused report is not posted again.
    auto registration = WebRequest::PostForm(baseUrl + std::string(NetConfig::Api_Regist),
        { { std::string(NetConfig::Param_DeviceId), GetAdId() } });
    co_await registration;
    LogReply(*registration);
}

void NetworkManager::LogReply(const WebRequest& request)
{
    // Only the start of a reply is logged, escaped: the servers are outside the game's control.
    Log::Info("Code: {}    URL: {}", request.ResponseCode(), WebRequest::ForLog(request.Url()));
    Log::Info("TEXT: {}", WebRequest::ForLog(request.Text()));
}

} // namespace NetAndNoti
