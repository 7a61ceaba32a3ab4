/*
 * Plays short scenarios through automation commands and compares what a player could see
 * afterwards. A scenario is a list of steps which Run() sends to the current game, and Digest()
 * cuts the state down to the fields worth comparing. After() builds a fresh game for each run, so
 * a key's run and its button's run start from the same deal. The tests check that keys match their
 * buttons, have a visible effect, are refused where the button is out of reach, and that the focus
 * ring plays a card as a tap does. Start() must come before any other call on the session.
 */
#include "GameSession.h"
#include "RunServices.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "table/CardController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// One step of a scenario: an automation command, or something set up from inside the game.
struct Step {
    // Sent only when inGame is empty; an in-game step leaves it null.
    json command;
    // Run() looks at this first, so a step with a callable here never sends its command.
    std::function<void()> inGame;
};

// The empty braces leave inGame empty, which is how Run() knows to send the command.
Step Cmd(json command)
{
    return { std::move(command), {} };
}
Step Press(const std::string& button)
{
    return Cmd({ { "op", "press" }, { "button", button } });
}
Step Key(const std::string& key)
{
    return Cmd({ { "op", "key" }, { "key", key } });
}
Step Wait(double s)
{
    return Cmd({ { "op", "wait" }, { "s", s } });
}
Step InGame(std::function<void()> action)
{
    // The action must not be empty, or Run() would take the step for a command and send the null.
    return { nullptr, std::move(action) };
}

// Passed to InGame() as a function, so the controller is looked up when the step runs. While the
// tables of cases are being built, the scenario's game does not exist yet.
void ShowFinishButton()
{
    CardController::instance->btn_AutoComplete->gameObject().SetActive(true);
}

// With no charge left an undo has to be paid for with a video, which the cases then offer or make
// unavailable.
void NoUndoCharges()
{
    DataManager::Instance().undoTimes(0);
}

// What a player can see of the game after a step: the cards by pile, the counters, the charges,
// the tip, the panels shown, the adverts asked for and the statistics. Positions and the clock are
// left out, since a key acts a frame sooner than a tap's release.
json Digest(const json& state)
{
    // The state is const, so reading a key it lacks is an error in nlohmann::json rather than an
    // insertion. Add a field here only if the state holds it in each situation a scenario reaches.
    json digest;
    digest["scene"] = state["scene"];
    // Without a table the digest simply has no piles and no counters.
    if (state["table"].is_object()) {
        const json& table = state["table"];
        // The piles sit under one key so that a test can erase them together when two runs are
        // dealt different cards.
        json piles = json::object();
        // Each card becomes an array, such as [13, 3, true, true] for a face-up, shown king of
        // suit 3. The pile's order is kept, so the same cards in another order count as a
        // difference.
        auto cards = [](const json& pile) {
            json out = json::array();
            for (const json& card : pile)
                out.push_back({ card["rank"], card["suit"], card["faceUp"], card["shown"] });
            return out;
        };
        piles["stock"] = cards(table["stock"]);
        piles["waste"] = cards(table["waste"]);
        for (size_t k = 0; k < table["columns"].size(); ++k)
            piles["column" + std::to_string(k + 1)] = cards(table["columns"][k]);
        for (size_t k = 0; k < table["foundations"].size(); ++k)
            piles["foundation" + std::to_string(k + 1)] = cards(table["foundations"][k]);
        digest["piles"] = piles;
        // The two locks are compared as well, so a key that leaves input blocked differently from
        // its button is noticed.
        for (const char* field : { "countMoves", "undoSteps", "countTimeShowHint", "stockButton", "buttons",
                 "touchLock", "panelLock" })
            digest[field] = table[field];
    }
    digest["undoTimes"] = state["economy"]["undoTimes"];
    digest["pointHintTimes"] = state["economy"]["pointHintTimes"];
    digest["tip"] = state["tip"];
    digest["panels"] = state["panels"];
    digest["ads"] = state["ads"];
    // Null stands for a statistics panel that the state does not describe, which differs from
    // false for one that is described but not shown.
    digest["stats"] = { { "played", state["stats"]["played"] }, { "won", state["stats"]["won"] },
        { "panel", state["stats"]["panel"].is_object() ? state["stats"]["panel"]["shown"] : json(nullptr) },
        { "confirm",
            state["stats"]["panel"].is_object() ? state["stats"]["panel"]["confirmShown"] : json(nullptr) } };
    digest["isWin"] = state["clock"]["isWin"];
    // Rank and suit make a two-element array, for example [12, 1]. The focus's screen position is
    // dropped, like the other positions.
    digest["focus"] = state["focus"].is_object() ? json { state["focus"]["rank"], state["focus"]["suit"] }
                                                 : json(nullptr);
    return digest;
}

// Each scenario runs in a game of its own from the same seed, up to the table of a fresh install.
class Keyboard : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The game goes before the services are reset, in the same order as in Start().
        session.reset();
        ResetRunServices();
    }

    void Start()
    {
        // make_unique builds the new game before the assignment would destroy the old one, so
        // without this line two games would exist at once.
        session.reset();
        ResetRunServices();
        // The same argument for each game makes the deals equal, and the comparison of piles
        // between two runs rests on that.
        session = std::make_unique<GameSession>(5);
        // Both keys are written before the waits, so the launch finds them set while it runs on to
        // the table.
        Do({ { "op", "set_store" }, { "key", "SO_PrivacyPanel_Key" }, { "int", 1 } });
        Do({ { "op", "set_store" }, { "key", "SO_GuidePanel_Key" }, { "int", 1 } });
        // Rewarded adverts succeed after a second by default. A scenario can override this in its
        // setup, as the ones with "unavailable" do.
        Do({ { "op", "ads" }, { "rewarded", "earn" }, { "video_s", 1 } });
        Do({ { "op", "wait" }, { "s", 2.1 } });
        Do({ { "op", "wait" }, { "s", 8 } });
    }

    json Do(const json& command) { return session->Do(command); }
    // Steps run strictly in order, and a command's answer is dropped, so a test that needs the
    // answer calls Do() itself.
    void Run(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            if (step.inGame)
                step.inGame();
            else
                Do(step.command);
        }
    }
    json Digested() { return Digest(session->State()); }

    // The digest after the setup and the action, each in a fresh game.
    json After(const std::vector<Step>& setup, const std::vector<Step>& action, double settle)
    {
        // A new game for each call keeps the key's run from leaking into the button's run. Both
        // get the same settle time, so animations have equally long to end.
        Start();
        Run(setup);
        Run(action);
        Do({ { "op", "wait" }, { "s", settle } });
        return Digested();
    }

    std::unique_ptr<GameSession> session;
};

} // namespace

TEST_F(Keyboard, Keys_DoWhatTheirButtonsDo)
{
    // One key scenario and the presses that should lead to the same digest. Several presses may
    // equal one key: R stands for opening the settings and then pressing the restart button.
    struct Case {
        const char* name;
        std::vector<Step> setup;
        std::vector<Step> key;
        std::vector<Step> buttons;
        // Seconds the game runs after the action before its digest is taken; the hints and the
        // finish get 8, a plain draw 1.
        double settle;
        // A new deal's shuffle draws on a random generator that runs with the frames.
        bool sameDeal = true;
    };
    const std::vector<Step> draw { Press("btn_NextCard"), Wait(0.5) };
    // The draw comes first so that there is a step to take back. With no charge and no advert,
    // neither way of paying for the undo is left.
    const std::vector<Step> noChargeNoVideo { Press("btn_NextCard"), Wait(0.5), InGame(NoUndoCharges),
        Cmd({ { "op", "ads" }, { "rewarded", "unavailable" } }) };
    const Case cases[] = {
        { "Space draws", {}, { Key("Space") }, { Press("btn_NextCard") }, 1 },
        { "Enter draws without a focused card", {}, { Key("Return") }, { Press("btn_NextCard") }, 1 },
        { "H shows the hints", {}, { Key("H") }, { Press("btn_Hint") }, 8 },
        { "Ctrl+Z takes back the draw", draw, { Key("Ctrl+Z") }, { Press("btn_Undo") }, 2 },
        { "Ctrl+Z without a charge or a video says Ad not ready", noChargeNoVideo, { Key("Ctrl+Z") },
            { Press("btn_Undo") }, 1 },
        { "Ctrl+Z pays with a video once the charges are spent",
            { Press("btn_NextCard"), Wait(0.5), InGame(NoUndoCharges) }, { Key("Ctrl+Z") },
            { Press("btn_Undo") }, 3 },
        { "A finishes when offered", { InGame(ShowFinishButton) }, { Key("A") },
            { Press("btn_AutoComplete") }, 8 },
        { "R restarts the deal", draw, { Key("R") },
            { Press("btn_Setting"), Press("SettingPanel/OnRestartThisDeal") }, 2 },
        { "Esc opens the settings", {}, { Key("Escape") }, { Press("btn_Setting") }, 1 },
        { "Esc closes the settings", { Press("btn_Setting") }, { Key("Escape") },
            { Press("SettingPanel/OnCloseBtn") }, 1 },
        { "Esc closes the statistics over the settings",
            { Press("btn_Setting"), Press("SettingPanel/OnStatisticsBtn") }, { Key("Escape") },
            { Press("StatisticsPanel/OnCloseBtn") }, 1 },
        { "Esc answers the reset question with cancel",
            { Press("btn_Setting"), Press("SettingPanel/OnStatisticsBtn"), Press("OnResetBtn") },
            { Key("Escape") }, { Press("OnCancelResetBtn") }, 1 },
        { "N on the open settings deals anew", { Press("btn_NextCard"), Press("btn_Setting") }, { Key("N") },
            { Press("SettingPanel/OnNewDeal") }, 2, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json byKey = After(c.setup, c.key, c.settle);
        json byButton = After(c.setup, c.buttons, c.settle);
        // Only the cards are left out for a new deal; move counter, undo steps, panels and the
        // rest must still agree.
        if (!c.sameDeal) {
            byKey.erase("piles");
            byButton.erase("piles");
        }
        EXPECT_EQ(byKey, byButton) << "key:    " << byKey.dump() << "\nbutton: " << byButton.dump();
    }
}

TEST_F(Keyboard, Keys_ChangeSomethingWhereTheirButtonsWould)
{
    // Guards the comparison above: each of these keys has a visible effect.
    struct Case {
        const char* name;
        std::vector<Step> setup;
        const char* key;
        // Receives digests, not raw states, so it can use only what Digest() keeps.
        std::function<bool(const json& before, const json& after)> changed;
    };
    const Case cases[] = {
        { "Space", {}, "Space",
            [](const json& b, const json& a) { return a["piles"]["waste"] != b["piles"]["waste"]; } },
        { "Ctrl+Z", { Press("btn_NextCard"), Wait(0.5) }, "Ctrl+Z",
            [](const json& b, const json& a) { return a["undoSteps"] < b["undoSteps"]; } },
        { "Ctrl+Z without charge or video",
            { Press("btn_NextCard"), Wait(0.5), InGame(NoUndoCharges),
                Cmd({ { "op", "ads" }, { "rewarded", "unavailable" } }) },
            "Ctrl+Z",
            [](const json&, const json& a) {
                // The refused undo shows in three places: the tip appears, the drawn step is still
                // there to undo (1), and the charges stay at 0.
                return a["tip"]["text"] == "Ad not ready" && a["undoSteps"] == 1 && a["undoTimes"] == 0;
            } },
        { "N", { Press("btn_NextCard") }, "N",
            [](const json& b, const json& a) { return a["piles"] != b["piles"] && a["countMoves"] == 0; } },
        { "R", { Press("btn_NextCard") }, "R",
            [](const json&, const json& a) { return a["countMoves"] == 0 && a["undoSteps"] == 0; } },
        { "Escape", {}, "Escape",
            [](const json&, const json& a) {
                // This is the digest's own "panel" entry, the shown flag. It must be false and not
                // null, so the state has to describe the statistics panel here.
                return a["panels"]["cardController"] == true && a["stats"]["panel"] == false;
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Run(c.setup);
        // Gives the setup time to finish, so that its late changes are not taken for the key's
        // effect.
        Do({ { "op", "wait" }, { "s", 1 } });
        json before = Digested();
        Do({ { "op", "key" }, { "key", c.key } });
        Do({ { "op", "wait" }, { "s", 2 } });
        json after = Digested();
        EXPECT_TRUE(c.changed(before, after)) << "before: " << before.dump() << "\nafter:  " << after.dump();
    }
}

// A refused key must leave the whole digest as it was, focus and tip included. The setups bring
// the game to a point where the matching button is covered, not offered or has nothing to do.
TEST_F(Keyboard, Keys_AreRefusedWhereTheirButtonsCouldNotBePressed)
{
    struct Case {
        const char* name;
        std::vector<Step> setup;
        const char* key;
    };
    const Case cases[] = {
        { "no step to take back", {}, "Ctrl+Z" },
        { "the settings cover the stock", { Press("btn_Setting") }, "Space" },
        { "the settings cover the hint button", { Press("btn_Setting") }, "H" },
        { "the settings cover the undo button", { Press("btn_NextCard"), Press("btn_Setting") }, "Ctrl+Z" },
        { "the finish is not offered yet", {}, "A" },
        { "the statistics cover the settings' deal buttons",
            { Press("btn_Setting"), Press("SettingPanel/OnStatisticsBtn") }, "N" },
        { "the victory panel covers everything",
            { Press("btn_NextCard"), InGame(ShowFinishButton), Press("btn_AutoComplete"), Wait(8) }, "R" },
        { "the victory panel has no way out but its own buttons",
            { Press("btn_NextCard"), InGame(ShowFinishButton), Press("btn_AutoComplete"), Wait(8) },
            "Escape" },
        { "the finish takes every touch", { InGame(ShowFinishButton), Press("btn_AutoComplete"), Wait(0.5) },
            "Ctrl+Z" },
        { "a modifier makes another key", {}, "Ctrl+Space" },
        { "a modifier makes another key", {}, "Alt+H" },
    };
    for (const Case& c : cases) {
        // The key is part of the trace because two cases share a name.
        SCOPED_TRACE(c.name + std::string(" / ") + c.key);
        Start();
        Run(c.setup);
        Do({ { "op", "wait" }, { "s", 1 } });
        json before = Digested();
        Do({ { "op", "key" }, { "key", c.key } });
        // No wait comes between the key and this digest. While the finish is running the cards may
        // go on moving by themselves, and a wait would mix that with the key's effect.
        json after = Digested();
        EXPECT_EQ(after, before);
    }
}

// One walk in one game: Tab, Right, Left, Shift+Tab and Down each start from where the ring was
// left, so the order of the steps matters. The later part plays the same card by tap in a second
// game and compares.
TEST_F(Keyboard, FocusRing_MovesOverFaceUpCardsAndEnterPlaysLikeATap)
{
    Start();
    EXPECT_TRUE(session->State()["focus"].is_null());
    Do({ { "op", "key" }, { "key", "Tab" } });
    json state = session->State();
    ASSERT_TRUE(state["focus"].is_object());
    // The first card a tap can reach: no foundation or waste yet, so column 1's top card.
    EXPECT_EQ(state["focus"]["rank"], state["table"]["columns"][0].back()["rank"]);
    // Rank alone would not do, as four cards share each rank.
    EXPECT_EQ(state["focus"]["suit"], state["table"]["columns"][0].back()["suit"]);

    // Right goes to the next column, Left back, Shift+Tab wraps to the last card.
    Do({ { "op", "key" }, { "key", "Right" } });
    json right = session->State();
    EXPECT_EQ(right["focus"]["rank"], right["table"]["columns"][1].back()["rank"]);
    // The screen position confirms that the ring itself moved to the right, not just the card it
    // names.
    EXPECT_GT(right["focus"]["screen"][0].get<double>(), state["focus"]["screen"][0].get<double>());
    Do({ { "op", "key" }, { "key", "Left" } });
    // Compares the whole focus entry, screen position included, so the ring must be back in
    // exactly the same place.
    EXPECT_EQ(session->State()["focus"], state["focus"]);
    Do({ { "op", "key" }, { "key", "Shift+Tab" } });
    json last = session->State();
    // Index 6 is the seventh column. Going back from the first card reaches the last one.
    EXPECT_EQ(last["focus"]["rank"], last["table"]["columns"][6].back()["rank"]);
    EXPECT_EQ(last["focus"]["suit"], last["table"]["columns"][6].back()["suit"]);
    // Down has nothing below a column's last card and keeps the focus.
    Do({ { "op", "key" }, { "key", "Down" } });
    EXPECT_EQ(session->State()["focus"], last["focus"]);
    // A screenshot never replaces a file, so the last run's picture goes first.
    std::filesystem::remove(::testing::TempDir() + "focus-ring.png");
    Do({ { "op", "screenshot" }, { "path", ::testing::TempDir() + "focus-ring.png" } });

    // Enter plays the focused card exactly as a tap on it does.
    int rank = last["focus"]["rank"];
    // Kept from before Enter, because the tap in the second game has to name the same card.
    int suit = last["focus"]["suit"];
    Do({ { "op", "key" }, { "key", "Return" } });
    Do({ { "op", "wait" }, { "s", 2 } });
    json byEnter = Digested();
    ASSERT_TRUE(byEnter["focus"].is_array()) << "the ring follows the card it played";
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(byEnter["focus"], (json { rank, suit }));
    // The tap needs the untouched deal again, since Enter has already played the card here.
    Start();
    Do({ { "op", "tap_card" }, { "rank", rank }, { "suit", suit } });
    Do({ { "op", "wait" }, { "s", 2 } });
    json byTap = Digested();
    // Only the run with Enter walked the ring, so the focus is taken out of both digests before
    // they are compared.
    byEnter.erase("focus");
    byTap.erase("focus");
    EXPECT_EQ(byEnter, byTap);

    // The player's own touch puts the ring away.
    Do({ { "op", "key" }, { "key", "Tab" } });
    // Makes sure the ring is showing first; otherwise the null after the press would prove
    // nothing.
    ASSERT_TRUE(session->State()["focus"].is_object());
    Do({ { "op", "press" }, { "button", "btn_NextCard" } });
    EXPECT_TRUE(session->State()["focus"].is_null());
}
