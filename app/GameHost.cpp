#include "app/GameHost.h"

#include "ads/AdsSettings.h"
#include "app/AutomationDriver.h"
#include "backend/NetConfig.h"
#include "data/GameSettings.h"
#include "data/RewardLedger.h"
#include "data/SaveManager.h"
#include "data/TableManager.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TouchQueue.h"
#include "engine/render/WindowPlatform.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqliteStore.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "engine/web/WebClient.h"
#include "scenes/Scenes.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <iostream>
#include <thread>

namespace app {

namespace {

// The folders every resource path of the game starts with.
constexpr std::string_view kAssetFolders[]
    = { "Solitaire/Table", "Solitaire/Cards", "Solitaire/Sprites", "MG_AudioClips" };

std::optional<std::string> CheckAssetRoot(const std::filesystem::path& root)
{
    std::error_code ignored;
    if (!std::filesystem::is_directory(root, ignored))
        return "the assets folder '" + root.string()
            + "' does not exist; pass --assets with the game's assets folder (the build's assets/)";
    std::string missing;
    for (std::string_view folder : kAssetFolders) {
        bool present = std::filesystem::is_directory(root / folder, ignored)
            && !std::filesystem::is_empty(root / folder, ignored);
        if (!present)
            missing += (missing.empty() ? "" : ", ") + std::string(folder);
    }
    if (missing.empty())
        return std::nullopt;
    return "the assets folder '" + root.string() + "' holds no game assets (missing or empty: " + missing
        + "); pass --assets with the game's assets folder (the build's assets/)";
}

volatile std::sig_atomic_t quitSignal = 0;

void OnQuitSignal(int signal)
{
    quitSignal = signal;
}

} // namespace

void GameHost::InstallQuitSignals()
{
    // Without SA_RESTART a signal also ends a blocking read of the script, so the loop sees it at
    // once; a second signal, after SA_RESETHAND, ends the game the hard way.
    struct sigaction action { };
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int signal : { SIGTERM, SIGINT })
        ::sigaction(signal, &action, nullptr);
}

bool GameHost::QuitSignalled()
{
    return quitSignal != 0;
}

void GameHost::SaveBeforeQuit()
{
    if (QuitSignalled())
        engine::Log::Info("Quitting on signal {}", static_cast<int>(quitSignal));
    RewardLedger::SettleAll();
    if (auto* store = engine->GetSystem<engine::StoreSystem>())
        store->Get().Flush();
    engine::Log::Flush();
}

GameHost::GameHost(const Options& options, app::Config config)
    : options(options)
    , config(std::move(config))
{
}

GameHost::~GameHost()
{
    driver.reset();
    engine.reset();
    engine::Log::Flush();
}

std::unique_ptr<GameHost> GameHost::Create(const Options& options, std::string& error, StartFailure* failure)
{
    StartFailure ignored = StartFailure::Other;
    StartFailure& why = failure ? *failure : ignored;
    why = StartFailure::Configuration;
    auto config = Config::Load(options.defaultConfig, options.configFile, error);
    if (!config)
        return nullptr;
    if (!options.configPatch.is_null()) {
        nlohmann::json root = config->Root();
        Config::Merge(root, options.configPatch);
        config = Config::FromJson(std::move(root));
    }
    auto host = std::unique_ptr<GameHost>(new GameHost(options, std::move(*config)));
    if (!host->Start(error, why))
        return nullptr;
    return host;
}

bool GameHost::Start(std::string& error, StartFailure& failure)
{
    // A broken installation is refused before anything is built, so the player sees one message
    // naming the folder or the table rather than a game with no pictures or no rewards.
    failure = StartFailure::Installation;
    if (auto problem = CheckAssetRoot(options.assetsDir)) {
        error = *problem;
        return false;
    }
    engine::Resources::SetRoot(options.assetsDir);
    if (auto problem = TableManager::Check()) {
        error = *problem;
        return false;
    }
    failure = StartFailure::Other;

    engine::Engine::Options engineOptions;
    if (options.headless)
        engineOptions.clock = std::make_unique<engine::VirtualClock>(options.fps);
    else
        engineOptions.clock = std::make_unique<engine::RealClock>();
    if (options.seed) {
        engineOptions.seeded = true;
        engineOptions.seed = *options.seed;
    }
    engine = std::make_unique<engine::Engine>(std::move(engineOptions));

    std::unique_ptr<engine::KeyValueStore> store;
    if (options.memoryStore) {
        store = std::make_unique<engine::MemoryStore>();
    } else {
        std::string storeError;
        auto file = engine::SqliteStore::Open(options.dataDir / "player.db", &storeError);
        if (!file) {
            error = storeError;
            // The store took away what it made; the log file made for this start goes too, and the
            // message reaches the player on standard error alone.
            engine::Log::DiscardNewFile();
            return false;
        }
        if (file->WasRecovered()) {
            engine::Log::Error("The saved game was damaged ({}); it was kept as '{}' and a new one started",
                file->RecoveryReason(), file->SetAsideFile().string());
            SaveManager::ReportDamagedStore(file->SetAsideFile());
        }
        store = std::move(file);
    }
    engine::PlayerPrefs::Install(*engine, std::move(store));
    // Rewards a killed game left in the air are paid before anything shows the wallet.
    RewardLedger::SettleAll();

    engine::Application::Settings application;
    application.identifier = config.Text("app/identifier");
    application.version = config.Text("app/version");
    application.headless = options.headless;
    application.dataFolder = options.dataDir;
    // The game lays itself out for the window it has; a headless run takes the size it was given.
    application.screenWidth = options.windowWidth;
    application.screenHeight = options.windowHeight;
    application.safeArea = { options.safeAreaTop, options.safeAreaBottom };
    engine->AddSystem(std::make_unique<engine::Application>(std::move(application)));
    engine->AddSystem(std::make_unique<engine::WebClient>());

    // Order matters within a phase: the window pushes touches that the input system then reads.
    engine::RenderSystem& render = engine::RenderSystem::Install(*engine);
    if (options.headless) {
        render.RemoveRenderer();
    } else {
        engine::WindowPlatform::Options windowOptions;
        windowOptions.width = options.windowWidth;
        windowOptions.height = options.windowHeight;
        windowOptions.drawing = options.drawing;
        std::string whyNot;
        window = engine::WindowPlatform::Open(*engine, windowOptions, whyNot);
        if (!window) {
            error = "no window can be opened: " + whyNot
                + ". The window needs a desktop display (X11 or Wayland); without one, run with --headless "
                  "--script FILE or --headless --screenshot PATH";
            return false;
        }
        window->SetIcon(options.assetsDir / "Solitaire/Sprites/AppIcon.png");
    }
    engine::TouchQueue::Install(*engine);
    engine::Input::Install(*engine);
    engine::UISystem::Install(*engine);
    engine->AddSystem(std::make_unique<engine::Physics2D>());
    // Installed here, in a fixed place among the systems, rather than by whatever asks for it first.
    [[maybe_unused]] engine::TweenRunner& tweens = engine::TweenRunner::Get();
    engine::Audio::Install(*engine, engine::Audio::Options { .silent = options.headless });

    // The build's settings the game reads: where feedback mail goes, the store page, the B package.
    failure = StartFailure::Configuration;
    GameSettings::Set(config.Text("feedback/address"), config.Text("storePage/host"));
    SaveManager::ApplyPackBSetting(config.Bool("packB"));
    if (!AdsSettings::Load(config.Root(), options.headless, error))
        return false;
    if (!NetAndNoti::NetConfig::SetUrls(config.TextList("backend/urls"), error))
        return false;
    failure = StartFailure::Other;

    scenes::RegisterScenes(*engine);
    engine->Scenes().LoadImmediately(scenes::kLoadingScene);
    driver = std::make_unique<AutomationDriver>(*engine);
    return true;
}

namespace {

// The player may resize the window at any time; the screen size the game reads follows it.
void FollowWindowSize(engine::Application& application, const engine::WindowPlatform& window)
{
    engine::Letterbox box = window.CurrentLetterbox();
    if (box.scale <= 0)
        return;
    int width = static_cast<int>(std::lround(box.size.x + 2 * box.offset.x));
    int height = static_cast<int>(std::lround(box.size.y + 2 * box.offset.y));
    if (width != application.ScreenWidth() || height != application.ScreenHeight())
        application.SetScreenSize(width, height);
}

} // namespace

void GameHost::RestUntilEvent(engine::WindowPlatform& window, double seconds)
{
    using Clock = std::chrono::steady_clock;
    // SDL's wait goes on through a quit signal, so a long rest is slept in slices that look at it;
    // a slice that ends early was ended by an event.
    constexpr double kSliceSeconds = 0.5;
    auto until
        = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (!QuitSignalled()) {
        double left = std::chrono::duration<double>(until - Clock::now()).count();
        if (left <= 0)
            return;
        double slice = std::min(left, kSliceSeconds);
        auto sliceStart = Clock::now();
        window.WaitForEvent(slice);
        if (std::chrono::duration<double>(Clock::now() - sliceStart).count() < slice - 0.002)
            return;
    }
}

int GameHost::RunWindow(const std::optional<std::filesystem::path>& screenshot, double screenshotAfter)
{
    using Clock = std::chrono::steady_clock;
    auto* application = engine->GetSystem<engine::Application>();
    engine::RenderSystem& render = engine::RenderSystem::Install(*engine);
    bool soundPrepared = false;
    int status = 0;
    auto nextFrame = Clock::now();
    while (!window->QuitRequested() && !(application && application->QuitRequested()) && !QuitSignalled()) {
        auto frameStart = Clock::now();
        if (application)
            FollowWindowSize(*application, *window);
        engine->Step();
        if (!soundPrepared) {
            // Opening the sound device can take a tenth of a second. Once the loading screen, on which
            // nothing moves, is up, it is opened at once, so that the table's first frames never wait
            // for it.
            soundPrepared = true;
            if (auto* audio = engine->GetSystem<engine::Audio>())
                audio->Device().Prepare();
        }
        if (screenshot && engine->GetClock().RealTime() >= screenshotAfter) {
            // The window's own pixels, as the player saw them, read back from the last frame.
            std::string why;
            if (!render.ActiveRenderer().SaveScreenshot(*screenshot, why)) {
                std::cerr << "lucky-klondike: the screenshot could not be written to '"
                          << screenshot->string() << "': " << why << '\n';
                status = 1;
            }
            break;
        }
        int fps = engine->targetFrameRate > 0 ? engine->targetFrameRate : 60;
        // Frames keep a fixed cadence: a frame woken a little late is followed by one that sleeps a
        // little less, so an animation runs at the frame rate asked for rather than just under it.
        auto period = std::chrono::microseconds(1'000'000 / fps);
        nextFrame += period;
        if (nextFrame < frameStart || nextFrame > frameStart + period)
            nextFrame = frameStart + period;
        std::this_thread::sleep_until(nextFrame);
        // A frame that changed the picture may be one of an animation driven from Update; otherwise
        // the loop sleeps until input, the next routine due or the next wake a component asked for.
        double rest = render.LastFrameChanged() ? 0 : engine->SecondsUntilWork();
        if (screenshot)
            rest = std::min(rest, screenshotAfter - engine->GetClock().RealTime());
        double slept = std::chrono::duration<double>(Clock::now() - frameStart).count();
        if (rest > slept) {
            RestUntilEvent(*window, rest - slept);
            engine->CatchUp(*window, 1.0 / fps, rest);
        }
    }
    SaveBeforeQuit();
    return status;
}

int GameHost::RunFor(const std::filesystem::path& screenshot, double seconds)
{
    engine->RunFor(seconds);
    std::string why;
    if (!engine::RenderSystem::Install(*engine).Screenshot(screenshot, why)) {
        std::cerr << "lucky-klondike: the screenshot could not be written to '" << screenshot.string()
                  << "': " << why << '\n';
        return 1;
    }
    return 0;
}

int GameHost::RunScript(std::istream& in, std::ostream& out)
{
    std::string line;
    // Every line is answered, a blank one too, so a driver waiting for its reply never hangs.
    while (!driver->QuitRequested() && !QuitSignalled() && std::getline(in, line))
        out << driver->Execute(line) << '\n' << std::flush;
    SaveBeforeQuit();
    return 0;
}

} // namespace app
