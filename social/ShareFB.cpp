#include "social/ShareFB.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ScreenCapture.h"
#include "platform/LocalShareTarget.h"

#include <string_view>

std::string ShareFB::WrapPath(const std::string& path, size_t lineChars)
{
    // A path has no spaces, so the tip would break it wherever a line is full, inside a number as
    // often as not; it is broken here instead, after a folder's slash or a dash of the file name.
    std::string wrapped;
    std::string line;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find_first_of("/-", start);
        end = end == std::string::npos ? path.size() : end + 1;
        std::string_view piece(path.data() + start, end - start);
        if (!line.empty() && line.size() + piece.size() > lineChars) {
            wrapped += line + '\n';
            line.clear();
        }
        line += piece;
        start = end;
    }
    return wrapped + line;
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
        Tell(saved.folder.empty() ? "Could not save the picture: " + saved.error
                                  : "Could not save the picture in\n"
                    + WrapPath(saved.folder.string(), kTipLineChars) + ":\n" + saved.error);
        co_return;
    }
    lastSharedFile = saved.file.string();
    engine::Log::Info("The shared picture was saved as '{}'", lastSharedFile);
    Tell("Picture saved to\n" + WrapPath(lastSharedFile, kTipLineChars));
}

void ShareFB::Tell(const std::string& text) const
{
    if (showTip)
        showTip(text);
}
