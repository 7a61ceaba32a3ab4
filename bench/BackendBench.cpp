#include "backend/NetConfig.h"
#include "backend/NetworkManager.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/web/WebClient.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// A loopback server that never answers: the kernel completes the connection and takes the request
// into its queue, but nobody accepts it, so the exchange stays in flight until it times out.
class SilentServer {
public:
    SilentServer()
    {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 64) != 0)
            std::abort();
        socklen_t length = sizeof address;
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~SilentServer() { close(fd); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    [[nodiscard]] std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }

private:
    int fd = -1;
    int port = 0;
};

// One frame of the game's loop with the reporter in the scene and `range(0)` reports in flight
// to servers that do not answer.
void Backend_FrameWithExchangesInFlight(benchmark::State& state)
{
    const auto inFlight = static_cast<size_t>(state.range(0));
    engine::Log::SetLevel("warn");
    std::vector<std::unique_ptr<SilentServer>> servers;
    std::vector<std::string> urls;
    for (size_t i = 0; i < inFlight; ++i) {
        servers.push_back(std::make_unique<SilentServer>());
        urls.push_back(servers.back()->BaseUrl());
    }
    std::string error;
    NetAndNoti::NetConfig::SetUrls(urls, error);

    engine::Engine engine;
    auto store = std::make_unique<engine::MemoryStore>();
    store->SetString("strAdvertisingID", "bench-device");
    engine::PlayerPrefs::Install(engine, std::move(store));
    engine.AddSystem(std::make_unique<engine::Application>());
    auto& web = engine.AddSystem(std::make_unique<engine::WebClient>());
    auto* reporter = engine::GameObject::Create("NetworkManager")->AddComponent<NetAndNoti::NetworkManager>();
    engine.RunFrames(static_cast<int>(inFlight) + 1);

    for (auto _ : state) {
        if (web.ActiveCount() < inFlight) {
            state.PauseTiming();
            reporter->SendLevelPassEvent("by_step", 0, false, 0, 1);
            state.ResumeTiming();
        }
        engine.Step();
    }
    state.counters["in_flight"] = static_cast<double>(web.ActiveCount());
    NetAndNoti::NetConfig::SetUrls({}, error);
}
BENCHMARK(Backend_FrameWithExchangesInFlight)->Arg(0)->Arg(7)->Unit(benchmark::kMicrosecond);

} // namespace
