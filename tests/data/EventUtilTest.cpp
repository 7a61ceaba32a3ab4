#include "data/EventUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum class OtherEvents { Arg0 = 0, Arg1 = 1 };

struct Listener {
    std::vector<std::string> calls;
    void OnEvent() { calls.push_back("event"); }
    void OnOther() { calls.push_back("other"); }
    void OnNumber(int n) { calls.push_back("int " + std::to_string(n)); }
    void OnText(const std::string& text) { calls.push_back("text " + text); }
    void OnKind(TYPE kind) { calls.push_back("kind " + std::to_string(static_cast<int>(kind))); }
};

class EventUtilTest : public ::testing::Test {
protected:
    EventUtilTest() { EventUtil::Clear(); }
    ~EventUtilTest() override { EventUtil::Clear(); }
};

TEST_F(EventUtilTest, EventUtil_HandlerAddedTwiceRunsTwiceAndOneRemovalRemovesBoth)
{
    Listener listener;
    EventUtil::AddListener(EventEnum::STEP_ADD, EventUtil::Handler::Bind(&listener, &Listener::OnEvent));
    EventUtil::AddListener(EventEnum::STEP_ADD, EventUtil::Handler::Bind(&listener, &Listener::OnEvent));
    EventUtil::SendMessage(EventEnum::STEP_ADD);
    EXPECT_EQ(listener.calls.size(), 2u);

    // A binding built again, not the same handler object, removes both.
    EventUtil::RemoveListener(EventEnum::STEP_ADD, EventUtil::Handler::Bind(&listener, &Listener::OnEvent));
    EXPECT_FALSE(EventUtil::HasListener(EventEnum::STEP_ADD));
    EventUtil::SendMessage(EventEnum::STEP_ADD);
    EXPECT_EQ(listener.calls.size(), 2u);
}

TEST_F(EventUtilTest, EventUtil_RemovalKeepsOtherOwnersAndOtherOperations)
{
    Listener first;
    Listener second;
    EventUtil::AddListener(EventEnum::UPDATE_HP, EventUtil::Handler::Bind(&first, &Listener::OnEvent));
    EventUtil::AddListener(EventEnum::UPDATE_HP, EventUtil::Handler::Bind(&first, &Listener::OnOther));
    EventUtil::AddListener(EventEnum::UPDATE_HP, EventUtil::Handler::Bind(&second, &Listener::OnEvent));
    EventUtil::RemoveListener(EventEnum::UPDATE_HP, EventUtil::Handler::Bind(&first, &Listener::OnEvent));
    // Removing what was never added does nothing.
    EventUtil::RemoveListener(EventEnum::UPDATE_CASH, EventUtil::Handler::Bind(&first, &Listener::OnEvent));

    EventUtil::SendMessage(EventEnum::UPDATE_HP);
    EXPECT_EQ(first.calls, std::vector<std::string> { "other" });
    EXPECT_EQ(second.calls, std::vector<std::string> { "event" });
}

TEST_F(EventUtilTest, EventUtil_ChangesDuringADispatchTakeEffectAtTheNext)
{
    Listener late;
    Listener removed;
    int firstCalls = 0;
    auto removedBinding = EventUtil::Handler::Bind(&removed, &Listener::OnEvent);
    // The first handler removes the second, not yet called one, and adds a third.
    EventUtil::AddListener(EventEnum::FLY_REWARD_END, EventUtil::Handler(&firstCalls, "first", [&] {
        ++firstCalls;
        EventUtil::RemoveListener(EventEnum::FLY_REWARD_END, removedBinding);
        EventUtil::AddListener(
            EventEnum::FLY_REWARD_END, EventUtil::Handler::Bind(&late, &Listener::OnEvent));
    }));
    EventUtil::AddListener(EventEnum::FLY_REWARD_END, removedBinding);

    EventUtil::SendMessage(EventEnum::FLY_REWARD_END, TYPE::Gold);
    EXPECT_EQ(removed.calls.size(), 1u);
    EXPECT_TRUE(late.calls.empty());

    EventUtil::SendMessage(EventEnum::FLY_REWARD_END, TYPE::Gold);
    EXPECT_EQ(firstCalls, 2);
    EXPECT_EQ(removed.calls.size(), 1u);
    EXPECT_EQ(late.calls.size(), 1u);
}

TEST_F(EventUtilTest, EventUtil_KeysOfAnotherEnumerationAreOtherEvents)
{
    Listener listener;
    EventUtil::AddListener(OtherEvents::Arg0, EventUtil::Handler::Bind(&listener, &Listener::OnOther));
    EventUtil::SendMessage(EventEnum::STEP_ADD);
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_FALSE(EventUtil::HasListener(EventEnum::STEP_ADD));
    EXPECT_TRUE(EventUtil::HasListener(OtherEvents::Arg0));
    EXPECT_FALSE(EventUtil::HasListener(OtherEvents::Arg1));

    EventUtil::SendMessage(OtherEvents::Arg0);
    EXPECT_EQ(listener.calls, std::vector<std::string> { "other" });
}

TEST_F(EventUtilTest, EventUtil_CarriesNumbersTextsAndRewardKinds)
{
    Listener listener;
    EventUtil::AddListener(
        EventEnum::UPDATE_SELETE_SHOP_CARD_ITEM, EventUtil::Handler::Bind(&listener, &Listener::OnNumber));
    EventUtil::AddListener(
        EventEnum::ADD_PIECES_ITEM, EventUtil::Handler::Bind(&listener, &Listener::OnText));
    EventUtil::AddListener(EventEnum::FLY_REWARD_END, EventUtil::Handler::Bind(&listener, &Listener::OnKind));

    EventUtil::SendMessage(EventEnum::UPDATE_SELETE_SHOP_CARD_ITEM, 2);
    EventUtil::SendMessage(EventEnum::ADD_PIECES_ITEM, std::string("sonytv"));
    EventUtil::SendMessage(EventEnum::FLY_REWARD_END, TYPE::Keys);
    // A wrongly wired argument kind is logged and the handler skipped, not crashed into.
    EventUtil::SendMessage(EventEnum::ADD_PIECES_ITEM, 7);

    EXPECT_EQ(listener.calls, (std::vector<std::string> { "int 2", "text sonytv", "kind 3" }));
}

TEST_F(EventUtilTest, EventUtil_ClearDropsEveryHandler)
{
    Listener listener;
    EventUtil::AddListener(EventEnum::STEP_ADD, EventUtil::Handler::Bind(&listener, &Listener::OnEvent));
    EventUtil::AddListener(EventEnum::UPDATE_KEYS, EventUtil::Handler::Bind(&listener, &Listener::OnEvent));
    EventUtil::Clear();
    EventUtil::SendMessage(EventEnum::STEP_ADD);
    EventUtil::SendMessage(EventEnum::UPDATE_KEYS);
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_FALSE(EventUtil::HasListener(EventEnum::STEP_ADD));
}

} // namespace
