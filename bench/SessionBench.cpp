#include "HeadlessGame.h"
#include "ads/MaxAds.h"
#include "app/AutomationDriver.h"
#include "app/GameHost.h"
#include "backend/NoticeHelper.h"
#include "data/DataManager.h"
#include "data/RewardLedger.h"
#include "data/SaveManager.h"
#include "data/TableManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "shell/UIManager.h"
#include "table/CardController.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

// Whole games of the headless game as a player on autopilot plays them: a hint, the automatic finish,
// the victory panel, the wheel, the reel and the result panel, then the next deal; and what such a
// session leaves in memory.
namespace {

// The run's services outlive a host, so each benchmark's game starts them afresh as a new run would.
void ResetRunServices()
{
    DataManager::ResetForTests();
    TableManager::ResetForTests();
    MaxAds::ResetForTests();
    RewardLedger::ResetForTests();
    SaveManager::ResetNoticesForTests();
    NetAndNoti::NoticeHelper::Helper = nullptr;
}

std::unique_ptr<app::GameHost> StartedGame(benchmark::State& state)
{
    ResetRunServices();
    auto host = StartHeadlessGame(state);
    if (!host)
        return nullptr;
    for (const char* line : { R"({"op":"set_store","key":"SO_PrivacyPanel_Key","int":1})",
             R"({"op":"set_store","key":"SO_GuidePanel_Key","int":1})",
             R"({"op":"ads","rewarded":"earn","video_s":1})", R"({"op":"wait","s":9})" })
        static_cast<void>(host->Driver().Execute(line));
    return host;
}

bool Pressed(app::GameHost& host, const std::string& button)
{
    return host.Driver().Execute(R"({"op":"press","button":")" + button + R"("})").find(R"("ok":true)")
        != std::string::npos;
}

bool AnyShown(std::initializer_list<std::string_view> panels)
{
    if (!UIManager::Instance)
        return false;
    for (const auto& [name, object] : UIManager::Instance->PanelFields()) {
        if (object && object->ActiveInHierarchy()
            && std::find(panels.begin(), panels.end(), name) != panels.end())
            return true;
    }
    return false;
}

// One game from the settled deal to the next settled deal; the frames it took, or 0 when the chain
// stalled.
int PlayOneGame(app::GameHost& host)
{
    engine::Engine& engine = host.Engine();
    CardController* table = CardController::instance.get();
    if (!table || !table->btn_AutoComplete)
        return 0;
    static_cast<void>(Pressed(host, "btn_Hint"));
    // A hint beyond the day's free ones plays a one-second video first.
    engine.RunFrames(90);
    // The finish is offered by the third hint shown; an autopilot asks for it at once.
    table->btn_AutoComplete->gameObject().SetActive(true);
    if (!Pressed(host, "btn_AutoComplete"))
        return 0;
    int frames = 90;
    bool won = false;
    constexpr int kLimit = 60 * 120;
    for (; frames < kLimit; frames += 15) {
        engine.RunFrames(15);
        bool rewards
            = AnyShown({ "VictoryPanel", "RotateWheelPanel", "MarqueePanel", "ResultPanel", "BoxPanel" });
        won = won || rewards;
        CardController* now = CardController::instance.get();
        if (won && !rewards && now && now->countMoves == 0)
            break;
        // The autopilot presses what the panel in front shows, as a player would.
        struct Answer {
            std::string_view panel;
            std::initializer_list<const char*> buttons;
        };
        for (const Answer& answer : { Answer { "BoxPanel", { "BoxPanel/NoButton" } },
                 Answer { "ResultPanel", { "get2Button", "noThanksButton" } },
                 Answer { "MarqueePanel", { "drowBtn", "closeBtn" } },
                 Answer { "VictoryPanel", { "VictoryPanel/OnGetButton" } } }) {
            if (!AnyShown({ answer.panel }))
                continue;
            for (const char* button : answer.buttons)
                static_cast<void>(Pressed(host, button));
        }
    }
    if (frames >= kLimit)
        return 0;
    // The next deal's cards come in before the autopilot plays again.
    engine.RunFrames(120);
    return frames + 120;
}

double ResidentMegabytes()
{
    long pages = 0;
    long resident = 0;
    if (FILE* file = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(file);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void Session_AutoFinishedGamesWithRewards(benchmark::State& state)
{
    auto host = StartedGame(state);
    if (!host)
        return;
    int64_t frames = 0;
    for (auto _ : state) {
        int n = PlayOneGame(*host);
        if (n == 0) {
            state.SkipWithError("the game did not come round to the next deal");
            return;
        }
        frames += n;
    }
    state.counters["games/s"]
        = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames/game"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(Session_AutoFinishedGamesWithRewards)->Unit(benchmark::kMillisecond);
// A fixed count of games, for instruction counts that compare run to run.
BENCHMARK(Session_AutoFinishedGamesWithRewards)->Iterations(8)->Unit(benchmark::kMillisecond);

// Takes the frames a window would show and draws nothing: the UI is laid out, meshed and collected
// every frame as for a window, and the figures leave out the rasteriser's own memory.
class UndrawnFrame final : public engine::Renderer {
public:
    void BeginFrame(engine::Color /*clear*/) override { }
    void Draw(const engine::DrawCommand& /*command*/) override { }
    void EndFrame() override { ++frames; }
    [[nodiscard]] bool StillShowsLastFrame() const override { return frames > 0; }
    int64_t frames = 0;
};

// Twenty minutes of virtual play after the first half minute, headless and with every frame collected
// as a window collects it.
void Session_ResidentMemoryOverTwentyMinutes(benchmark::State& state)
{
    for (auto _ : state) {
        auto host = StartedGame(state);
        if (!host)
            return;
        if (state.range(0) == 1)
            engine::RenderSystem::Install(host->Engine()).SetRenderer(std::make_unique<UndrawnFrame>());
        host->Engine().RunFrames(60 * 21);
        double early = ResidentMegabytes();
        int64_t frames = 0;
        int games = 0;
        while (frames < int64_t { 60 } * 60 * 20) {
            int n = PlayOneGame(*host);
            if (n == 0) {
                state.SkipWithError("the game did not come round to the next deal");
                return;
            }
            frames += n;
            ++games;
        }
        double late = ResidentMegabytes();
        state.counters["rss30s_MB"] = early;
        state.counters["rss20min_MB"] = late;
        state.counters["growth_MB"] = late - early;
        state.counters["games"] = games;
    }
}
BENCHMARK(Session_ResidentMemoryOverTwentyMinutes)
    ->ArgName("window")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
