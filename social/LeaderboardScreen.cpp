#include "social/LeaderboardScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/LocalSocialService.h"

#include <cstdio>

void LeaderboardScreen::Awake()
{
    engine::Ref<LeaderboardScreen> self(this);
    platform::LocalSocialService::Get().SetLeaderboardView({
        .show =
            [self](const std::vector<platform::LeaderboardRow>& board) {
                if (LeaderboardScreen* screen = self.get())
                    screen->Show(board);
            },
        .hide =
            [self] {
                if (LeaderboardScreen* screen = self.get())
                    screen->Hide();
            },
    });
    Hide();
}

void LeaderboardScreen::OnDestroy()
{
    // The next scene brings its own screen; until then the service has none to show.
    platform::LocalSocialService::Get().SetLeaderboardView({});
}

void LeaderboardScreen::CloseLeaderboardUI()
{
    platform::LocalSocialService::Get().CloseLeaderboardUI();
}

void LeaderboardScreen::Show(const std::vector<platform::LeaderboardRow>& board)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i >= board.size()) {
            rows[i]->SetText("");
            continue;
        }
        const platform::LeaderboardRow& row = board[i];
        char line[96];
        std::snprintf(line, sizeof line, "%2zu.  %s   %s   %d moves", i + 1, row.date.c_str(),
            platform::LocalSocialService::FormatTime(row.time).c_str(), row.moves);
        rows[i]->SetText(line);
    }
    if (emptyText)
        emptyText->gameObject().SetActive(board.empty());
    if (screen)
        screen->SetActive(true);
}

void LeaderboardScreen::Hide()
{
    if (screen)
        screen->SetActive(false);
}
