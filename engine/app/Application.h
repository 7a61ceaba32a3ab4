#pragma once

#include "engine/core/Engine.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace engine {

// What the game asks of the device it runs on: who it is, where to send the player (the mail
// program, the store page), the clipboard, the screen, the device identifiers and quitting.
class Application final : public EngineSystem {
public:
    // Reference-canvas pixels at the top and the bottom of the screen that a notch, the status bar or
    // a gesture bar covers; the layout keeps every control out of them.
    struct SafeArea {
        int top = 0;
        int bottom = 0;
    };
    // At this limit the tallest dialog (1840 px) is shown at 78% of its size; more would leave its
    // text too small to read.
    static constexpr int kLargestSafeAreaInset = 240;

    struct Settings {
        std::string identifier;
        std::string version;
        // Headless runs only record the addresses they would open; with a window they are
        // handed to the desktop's opener as well.
        bool headless = true;
        std::filesystem::path dataFolder;
        int screenWidth = 1080;
        int screenHeight = 1920;
        SafeArea safeArea;
        std::filesystem::path machineIdFile = "/etc/machine-id";
        std::string userName; // empty: the account the game runs under
        std::string urlOpener = "xdg-open";
    };
    using AdvertisingIdCallback
        = std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;
    using ClipboardGetter = std::function<std::string()>;
    using ClipboardSetter = std::function<void(const std::string&)>;

    static constexpr std::string_view kNoAdvertisingId = "advertising id not available on this platform";

    Application();
    explicit Application(Settings settings);
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void Tick(FramePhase phase) override;

    [[nodiscard]] const std::string& Identifier() const { return settings.identifier; }
    [[nodiscard]] const std::string& Version() const { return settings.version; }
    [[nodiscard]] const std::string& DeviceModel() const { return deviceModel; }

    // Only mailto, http, https and market addresses are opened; anything else is refused and
    // logged. True when the address was accepted.
    bool OpenURL(std::string_view url);
    // As above; onFailed runs once, on a later frame, when an accepted address could not be opened
    // after all: the opener did not start or ended with a failure (no mail program, no browser).
    using OpenFailed = std::function<void()>;
    bool OpenURL(std::string_view url, OpenFailed onFailed);
    [[nodiscard]] const std::vector<std::string>& OpenedUrls() const { return openedUrls; }
    [[nodiscard]] static bool IsAllowedUrl(std::string_view url);
    [[nodiscard]] size_t RunningOpeners() const { return openers.size(); }

    [[nodiscard]] std::string Clipboard() const;
    void SetClipboard(std::string text);
    // A window backend routes the clipboard to the system's; empty functions restore the
    // in-memory one.
    void SetClipboardBackend(ClipboardGetter getter, ClipboardSetter setter);

    [[nodiscard]] int ScreenWidth() const { return settings.screenWidth; }
    [[nodiscard]] int ScreenHeight() const { return settings.screenHeight; }
    void SetScreenSize(int width, int height);
    // Read when a scene is built, so a change shows from the next scene on.
    [[nodiscard]] SafeArea SafeAreaInsets() const { return settings.safeArea; }
    void SetSafeArea(SafeArea insets) { settings.safeArea = insets; }

    // The same on every run for this machine and user: derived from the machine id, or a
    // random id kept in the data folder where the machine has none.
    [[nodiscard]] const std::string& DeviceUniqueIdentifier();
    // Answers on a later frame. Desktops have no advertising id, so the answer is always an
    // empty id, tracking off and kNoAdvertisingId.
    void RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback);

    void Quit() { quitRequested = true; }
    [[nodiscard]] bool QuitRequested() const { return quitRequested; }

private:
    struct PendingAdvertisingId {
        AdvertisingIdCallback callback;
        int64_t requestedAtFrame = 0;
    };

    struct Opener {
        pid_t pid = 0;
        OpenFailed onFailed;
    };

    void Launch(const std::string& url, OpenFailed onFailed);
    enum class Report { Failures, Nothing };
    void ReapOpeners(Report report);
    void AnswerAdvertisingIdRequests();
    [[nodiscard]] std::string StoredRandomIdentifier() const;

    Settings settings;
    std::string deviceModel;
    std::vector<std::string> openedUrls;
    std::vector<Opener> openers;
    std::vector<OpenFailed> failedOpens;
    std::string clipboard;
    ClipboardGetter clipboardGetter;
    ClipboardSetter clipboardSetter;
    std::string uniqueIdentifier;
    std::vector<PendingAdvertisingId> advertisingIdRequests;
    bool quitRequested = false;
};

} // namespace engine
