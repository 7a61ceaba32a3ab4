/*
 * Displays the social service's board in a fixed set of text rows. Awake registers a show and a
 * hide callback with the service, which drives the screen through them, and OnDestroy replaces
 * them with an empty view. The close button's path asks the service to close instead of hiding the
 * screen itself.
 */
#include "social/LeaderboardScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/LocalSocialService.h"

#include <string>

void LeaderboardScreen::Awake()
{
    // The service keeps the callbacks beyond this call, so they hold a Ref and check it rather
    // than capture a bare this.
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
    // Walks the screen's rows, not the board: with 10 rows and 3 games, rows 0 to 2 are filled and
    // 3 to 9 blanked, which clears text from an earlier showing. Games beyond the last row are
    // left out.
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if (i >= board.size()) {
            for (engine::Text* text : { row.date, row.time, row.moves })
                text->SetText("");
            continue;
        }
        const platform::LeaderboardRow& game = board[i];
        row.date->SetText(std::to_string(i + 1) + ".  " + game.date);
        row.time->SetText(platform::LocalSocialService::FormatTime(game.time));
        row.moves->SetText(std::to_string(game.moves));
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
