/*
 * Checks which buttons a message shows and that closing it runs no action. Tip() builds a panel
 * with its three buttons, SetTextContent then decides from the labels and the auto-close flag
 * which are active, and Buttons() reads that back.
 */
#include "shell/TipPanel2.h"

#include "ShellTestSupport.h"
#include "engine/core/GameObject.h"

#include <optional>
#include <string>
#include <vector>

class TipPanel2Test : public ShellTest {
protected:
    TipPanel2& Tip()
    {
        root = engine::GameObject::Create("TipPanel");
        tip = root->AddComponent<TipPanel2>();
        tip->okBtn = engine::GameObject::Create("okBtn", &root->transform());
        tip->noBtn = engine::GameObject::Create("noBtn", &root->transform());
        tip->closeBtn = engine::GameObject::Create("OnCloseBtn", &root->transform());
        // Starts hidden, so it can only appear through SetTextContent.
        tip->closeBtn->SetActive(false);
        return *tip;
    }

    [[nodiscard]] std::vector<bool> Buttons() const
    {
        // The order is OK, no, close, the same as in the expected lists.
        return { tip->okBtn->ActiveSelf(), tip->noBtn->ActiveSelf(), tip->closeBtn->ActiveSelf() };
    }

    engine::GameObject* root = nullptr;
    TipPanel2* tip = nullptr;
};

// A message always has a way to put it away that does not act on it: its OK, a notice's own
// timer, or the corner button where the only button leads on.
TEST_F(TipPanel2Test, Message_ShowsTheCloseButtonOnlyWithoutAnOk)
{
    struct Case {
        const char* name;
        bool isAutoClose;
        std::optional<std::string> okLabel;
        std::optional<std::string> noLabel;
        std::vector<bool> shown; // ok, no, close
    };
    // An empty OK label counts as no OK at all, so both bring up the close button. A notice that
    // closes by itself shows none, even with an OK label given.
    const Case cases[] = {
        { "a notice", true, "OK", std::nullopt, { false, false, false } },
        { "an OK message", false, "OK", std::nullopt, { true, false, false } },
        { "a question", false, "OK", "Cancel", { true, true, false } },
        { "a way on and no OK", false, std::nullopt, "Get Stars", { false, true, true } },
        { "an empty OK", false, "", "Get Stars", { false, true, true } },
        { "no buttons at all", false, std::nullopt, std::nullopt, { false, false, true } },
    };
    // One panel serves all the cases, so each call has to set every button again and not rely on
    // what the previous message left.
    TipPanel2& panel = Tip();
    for (const Case& c : cases) {
        panel.SetTextContent("Not enough stars", c.isAutoClose, c.okLabel, {}, c.noLabel, {});
        EXPECT_EQ(Buttons(), c.shown) << c.name;
    }
}

TEST_F(TipPanel2Test, CloseButton_HidesTheMessageAndRunsNeitherAction)
{
    TipPanel2& panel = Tip();
    int ok = 0;
    int no = 0;
    // Both actions are given although there is no OK label, so a close that ran either one would
    // be counted.
    panel.SetTextContent(
        "Not enough stars", false, std::nullopt, [&ok] { ++ok; }, "Get Stars", [&no] { ++no; });
    panel.OnCloseBtn();
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(no, 0);
}
