/*
 * Plays the headless game as a player meets it and checks what the screens show: which controls
 * lead somewhere, where marks and titles stand, and what the legal texts and the privacy notice
 * contain. Each test gets a new session from SetUp, moves it on with protocol commands, and then
 * reads the live objects directly. Tests about the table call ReachTable first; those about the
 * loading scene or the notice start from the untouched session. Panels are searched by walking
 * their subtree, since names such as Title occur in more than one place.
 */
#include "GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/PanelPlaceholder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using nlohmann::json;

namespace {

// Depth first, the root itself before its children. Nothing is filtered out by its active state,
// so a visitor that cares about hidden objects has to test for them itself.
void ForEachBelow(engine::Transform& root, const std::function<void(engine::GameObject&)>& visit)
{
    visit(root.gameObject());
    for (engine::Transform* child : root.Children())
        ForEachBelow(*child, visit);
}

// A missing object and a hidden one both give false, so a panel that destroys itself on closing
// simply reads as not shown.
[[nodiscard]] bool Shown(const char* name)
{
    engine::GameObject* object = engine::GameObject::Find(name);
    return object && object->ActiveInHierarchy();
}

} // namespace

// The screens a player meets, in the headless game: what each control opens and where things stand.
class Screens : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameSession::Options options = GameSession::Fresh(11, true, ::testing::TempDir());
        session = std::make_unique<GameSession>(options);
        ASSERT_TRUE(session->Started());
    }

    void TearDown() override { session.reset(); }

    json Do(const json& command) { return session->Do(command); }
    void Frames(int n) { Do({ { "op", "frames" }, { "n", n } }); }
    void Press(const std::string& button) { Do({ { "op", "press" }, { "button", button } }); }

    // A returning player: no notice, no guide, straight to the dealt table.
    void ReachTable()
    {
        // Both keys must be stored before the wait: the notice comes up when the launch bar is
        // full, which happens within these 9 s.
        Do({ { "op", "set_store" }, { "key", "SO_PrivacyPanel_Key" }, { "int", 1 } });
        Do({ { "op", "set_store" }, { "key", "SO_GuidePanel_Key" }, { "int", 1 } });
        Do({ { "op", "wait" }, { "s", 9 } });
        ASSERT_TRUE(Shown("menuPanel"));
    }

    [[nodiscard]] static std::vector<std::string> ShownStandIns()
    {
        std::vector<std::string> shown;
        engine::GameObject* scene = engine::GameObject::Find("GameScene");
        if (!scene)
            return shown;
        ForEachBelow(scene->transform(), [&](engine::GameObject& object) {
            if (object.ActiveInHierarchy() && object.GetComponent<PanelPlaceholder>())
                shown.push_back(object.Name());
        });
        return shown;
    }

    std::unique_ptr<GameSession> session;
};

TEST_F(Screens, Controls_OpenARealPanelOrAreNotOffered)
{
    ReachTable();
    struct Control {
        const char* button;
        bool inSettings;
    };
    static constexpr Control kControls[] = {
        { "OnOpenEverydayTask", false },
        { "OpenShopGoodsPanelBtn", false },
        { "OpenPlatformTurntablePanelBtn", false },
        { "OpenPlatformListPanelBtn", false },
        { "f_ShowLeaderboard", false },
        { "OnStoreBtn", true },
        { "OnThemeBtn", true },
    };
    for (const Control& control : kControls) {
        if (control.inSettings) {
            // The settings are opened again for each such control, since every round that presses
            // one ends with them closed.
            Press("btn_Setting");
            Frames(1);
        }
        engine::GameObject* object = engine::GameObject::Find(control.button);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        // A control that is absent, hidden or not interactable is not offered to the player, which
        // the test accepts as well as a working one.
        if (!object || !object->ActiveInHierarchy() || !button->Interactable())
            continue;
        // The table's own stand-ins (the game panel behind the table) are shown already.
        std::vector<std::string> before = ShownStandIns();
        Press(control.button);
        Frames(2);
        EXPECT_EQ(ShownStandIns(), before) << control.button << " opened an empty panel";
        // Some controls leave the settings open beneath what they show; closing them lets the next
        // control start from the table.
        if (Shown("SettingPanel"))
            Press("SettingPanel/OnCloseBtn");
    }
}

TEST_F(Screens, AutoCompleteVideoMark_ShowsOnlyOnTheFinishButton)
{
    ReachTable();
    Do({ { "op", "set_store" }, { "key", "AutoComplete" }, { "int", 0 } });
    Frames(2);
    engine::GameObject* finish = nullptr;
    // The walk hands over the button while it is still hidden, and the pointer is kept to switch
    // it on below.
    ForEachBelow(engine::GameObject::Find("GameScene")->transform(), [&](engine::GameObject& object) {
        if (object.Name() == "btn_AutoComplete")
            finish = &object;
    });
    ASSERT_TRUE(finish);
    ASSERT_FALSE(finish->ActiveInHierarchy());
    EXPECT_FALSE(Shown("autoCompleteAD")) << "the video mark floats alone while the finish button is hidden";

    // Switched on directly instead of by playing a deal to its end; the mark has to follow by
    // itself within two frames.
    finish->SetActive(true);
    Frames(2);
    ASSERT_TRUE(Shown("autoCompleteAD"));
    engine::Vec2 mark = engine::RectTransform::Of(*engine::GameObject::Find("autoCompleteAD")).ScreenPoint();
    engine::Vec2 button = engine::RectTransform::Of(*finish).ScreenPoint();
    // Screen y grows downwards. With the button at (500, 900), the mark must lie between 500 and
    // 600 across and between 800 and 900 down.
    EXPECT_GT(mark.x, button.x);
    EXPECT_LT(mark.x, button.x + 100);
    EXPECT_LT(mark.y, button.y) << "on the button's upper corner";
    EXPECT_GT(mark.y, button.y - 100);
}

TEST_F(Screens, GameTitle_StandsStillFromTheLoadingSceneToTheLaunchPanel)
{
    Frames(1);
    engine::GameObject* loadingTitle = engine::GameObject::Find("Title");
    ASSERT_TRUE(loadingTitle);
    // The point is copied now because the loading scene gives way to the game scene during the
    // wait, and its title is not to be touched after that.
    engine::Vec2 before = engine::RectTransform::Of(*loadingTitle).ScreenPoint();
    // Long enough to pass the 2 s loader, yet well before the bar is full, when the launch panel
    // destroys itself.
    Do({ { "op", "wait" }, { "s", 2.5 } });
    ASSERT_TRUE(Shown("launchPanel"));
    engine::GameObject* launch = engine::GameObject::Find("launchPanel");
    engine::GameObject* launchTitle = nullptr;
    // Searched below the launch panel, as other panels have a Title too and a lookup by name alone
    // could return one of those.
    ForEachBelow(launch->transform(), [&](engine::GameObject& object) {
        if (object.Name() == "Title")
            launchTitle = &object;
    });
    ASSERT_TRUE(launchTitle);
    engine::Vec2 after = engine::RectTransform::Of(*launchTitle).ScreenPoint();
    EXPECT_NEAR(after.x, before.x, 0.5f);
    EXPECT_NEAR(after.y, before.y, 0.5f);
}

TEST_F(Screens, TermsAndPrivacy_OpenTheirOwnTexts)
{
    ReachTable();
    struct Case {
        const char* button;
        const char* shown;
        const char* hidden;
        const char* title;
    };
    // The rows mirror each other: the text one button must show is the one the other must hide, so
    // a panel that showed both, or the same one twice, would fail.
    static constexpr Case kCases[] = {
        { "OnTermsBtn", "TermsText", "PrivacyText", "Terms of Service" },
        { "OnPrivacyBtn", "PrivacyText", "TermsText", "Privacy Policy" },
    };
    for (const Case& c : kCases) {
        Press("btn_Setting");
        Frames(1);
        Press(c.button);
        Frames(1);
        ASSERT_TRUE(Shown("PrivacyFullPanel")) << c.button;
        EXPECT_TRUE(Shown(c.shown)) << c.button;
        EXPECT_FALSE(Shown(c.hidden)) << c.button;
        engine::GameObject* panel = engine::GameObject::Find("PrivacyFullPanel");
        // Stays empty if the panel has no Title, and the comparison below then fails.
        std::string title;
        ForEachBelow(panel->transform(), [&](engine::GameObject& object) {
            if (object.Name() == "Title")
                title = object.GetComponent<engine::Text>()->GetText();
        });
        EXPECT_EQ(title, c.title);
        Press("PrivacyFullPanel/OnCloseBtn");
        Frames(1);
    }
}

TEST_F(Screens, PrivacyNotice_OffersNoTickBoxThatPlayWouldIgnore)
{
    // ReachTable is not used here: it stores the notice as seen, and this test needs it on the
    // screen.
    Do({ { "op", "wait" }, { "s", 9 } });
    ASSERT_TRUE(Shown("privacyPanel"));
    engine::GameObject* notice = engine::GameObject::Find("privacyPanel");
    ASSERT_TRUE(notice);
    std::vector<std::string> buttons;
    std::string text;
    ForEachBelow(notice->transform(), [&](engine::GameObject& object) {
        if (object.GetComponent<engine::Button>())
            buttons.push_back(object.Name());
        // The labels are joined in tree order with nothing between them, so the phrase searched
        // for below is best kept within a single label.
        if (auto* label = object.GetComponent<engine::Text>())
            text += label->GetText();
        EXPECT_NE(object.Name(), "Checkmark") << "a tick that looks like consent";
    });
    // The whole list is compared, hidden buttons included, so a second button of any kind on the
    // notice fails the test.
    EXPECT_EQ(buttons, std::vector<std::string> { "playBtn" });
    EXPECT_NE(text.find("By playing you agree"), std::string::npos) << text;

    Press("playBtn");
    Frames(1);
    EXPECT_TRUE(Shown("guidePanel"));
}
