#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

// The share button's target: it saves a picture of the screen with a message in the player's
// pictures folder and tells the player where it went. Nothing is sent anywhere.
class ShareFB : public engine::Component {
public:
    static constexpr std::string_view kMessage = "Playing Lucky Klondike, the solitaire with prizes!";

    // Shows the player a short message; wired by the scene to the tip dialog.
    std::function<void(const std::string&)> showTip;

    void OnShareFBClick();
    // About as many characters of a path as fit on one line of the tip.
    static constexpr size_t kTipLineChars = 30;

    // The path in lines of at most lineChars characters where it can be, broken only after a slash
    // or a dash; a longer piece keeps a line of its own.
    [[nodiscard]] static std::string WrapPath(const std::string& path, size_t lineChars);
    // The picture the last share saved in this run; empty before the first.
    [[nodiscard]] static const std::string& LastSharedFile() { return lastSharedFile; }

private:
    engine::Routine CaptureAtEndOfFrame();
    void Tell(const std::string& text) const;

    static inline std::string lastSharedFile;
    bool capturing = false;
};
