#include "social/ShareFB.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ScreenCapture.h"
#include "platform/LocalShareTarget.h"

void ShareFB::Start()
{
    if (instance && instance.get() != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
}

void ShareFB::OnDestroy()
{
    if (instance.get() == this)
        instance = nullptr;
}

void ShareFB::OnShareFBClick()
{
    // One picture per tap: a second tap before the frame ends would save the same screen twice.
    if (capturing)
        return;
    capturing = true;
    StartCoroutine(CaptureAtEndOfFrame());
}

engine::Routine ShareFB::CaptureAtEndOfFrame()
{
    co_await engine::WaitForEndOfFrame();
    capturing = false;
    std::optional<engine::ScreenCapture::Picture> picture = engine::ScreenCapture::Capture();
    std::vector<uint8_t> png;
    if (picture)
        png = engine::ScreenCapture::EncodePng(*picture, kMessage);
    platform::LocalShareTarget::Saved saved
        = platform::LocalShareTarget::Save(png, engine::Engine::Current().GetWallClock().LocalNow());
    if (!saved.ok) {
        engine::Log::Error(
            "The shared picture could not be saved in '{}': {}", saved.folder.string(), saved.error);
        Tell(saved.folder.empty()
                ? "Could not save the picture: " + saved.error
                : "Could not save the picture in " + saved.folder.string() + ": " + saved.error);
        co_return;
    }
    lastSharedFile = saved.file.string();
    engine::Log::Info("The shared picture was saved as '{}'", lastSharedFile);
    Tell("Picture saved to " + lastSharedFile);
}

void ShareFB::Tell(const std::string& text) const
{
    if (showTip)
        showTip(text);
}
