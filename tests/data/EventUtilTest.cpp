/*
 * Checks the event bus at compile time and at run time. The static assertions pin which argument
 * and handler types an event accepts; the tests then connect handlers, send events and compare
 * what was recorded. Connect returns an EventConnection that owns its handler: disconnecting,
 * replacing or destroying the connection takes the handler off the bus. The bus is reached through
 * static functions and shared by the tests, which clean up by letting their connections go out of
 * scope.
 */
#include "data/EventUtil.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A second key type with small values. A bus that looked at the number alone could take its 0 for
// an EventEnum key of the same number.
enum class OtherEvents { Arg0 = 0, Arg1 = 1 };

// Records its calls as text in the order they arrive, so one comparison checks the order, the
// method chosen and the value carried.
struct Listener {
    std::vector<std::string> calls;
    void OnEvent() { calls.push_back("event"); }
    void OnOther() { calls.push_back("other"); }
    void OnNumber(int n) { calls.push_back("int " + std::to_string(n)); }
    void OnText(const std::string& text) { calls.push_back("text " + text); }
    void OnKind(TYPE kind) { calls.push_back("kind " + std::to_string(static_cast<int>(kind))); }
};

// True when the call to Send compiles. This gives false only if Send rejects the arguments in its
// signature or constraints; an error inside its body would stop the build instead.
template <auto E, class... A>
concept Sendable = requires(A... args)
{
    EventUtil::Send<E>(args...);
};
template <auto E, class M>
concept Connectable = requires(Listener* listener, M method)
{
    EventUtil::Connect<E>(listener, method);
};

// A wrongly wired argument type is a compile error, not a skipped handler.
static_assert(Sendable<EventEnum::STEP_ADD>);
// Both directions are refused: a value sent with an event that carries none, and below, a missing
// or mistyped value for an event that needs one.
static_assert(!Sendable<EventEnum::STEP_ADD, int>);
static_assert(Sendable<EventEnum::ADD_PIECES_ITEM, std::string>);
static_assert(!Sendable<EventEnum::ADD_PIECES_ITEM, int>);
static_assert(!Sendable<EventEnum::ADD_PIECES_ITEM>);
static_assert(!Sendable<EventEnum::FLY_REWARD_END, int>);
static_assert(Connectable<EventEnum::FLY_REWARD_END, void (Listener::*)(TYPE)>);
// A handler may ignore what the event carries, but one that takes a parameter has to match the
// event's type: int is not accepted in place of TYPE.
static_assert(Connectable<EventEnum::FLY_REWARD_END, void (Listener::*)()>);
static_assert(!Connectable<EventEnum::FLY_REWARD_END, void (Listener::*)(int)>);
static_assert(!Connectable<EventEnum::STEP_ADD, void (Listener::*)(int)>);
static_assert(!Connectable<EventEnum::UPDATE_SELETE_SHOP_CARD_ITEM, void (Listener::*)(const std::string&)>);

TEST(EventUtilTest, EventUtil_EachConnectionRunsOnceAndLetsGoOfItsOwnHandlerOnly)
{
    Listener listener;
    auto first = EventUtil::Connect<EventEnum::STEP_ADD>(&listener, &Listener::OnEvent);
    // Held in an optional so that the test can destroy the connection midway with reset.
    std::optional<EventConnection> second
        = EventUtil::Connect<EventEnum::STEP_ADD>(&listener, &Listener::OnOther);
    EventUtil::Send<EventEnum::STEP_ADD>();
    EXPECT_EQ(listener.calls, (std::vector<std::string> { "event", "other" }));

    // Destroying a connection takes its handler away, and only its own.
    second.reset();
    EventUtil::Send<EventEnum::STEP_ADD>();
    EXPECT_EQ(listener.calls, (std::vector<std::string> { "event", "other", "event" }));

    // A connection moved keeps its handler; the one it was moved from holds nothing.
    EventConnection moved = std::move(first);
    // Must not reach the handler that now belongs to the other connection; the checks below show
    // it is still on the bus.
    first.Disconnect(); // NOLINT(bugprone-use-after-move): a moved-from connection must stay usable
    EXPECT_TRUE(moved.IsConnected());
    EXPECT_FALSE(first.IsConnected());
    EXPECT_TRUE(EventUtil::HasListener(EventEnum::STEP_ADD));

    // Replacing a connection lets go of the handler it held.
    moved = EventUtil::Connect<EventEnum::UPDATE_KEYS>(&listener, &Listener::OnEvent);
    // The move assignment released STEP_ADD, so the connection now holds the UPDATE_KEYS handler
    // alone.
    EXPECT_FALSE(EventUtil::HasListener(EventEnum::STEP_ADD));
    moved.Disconnect();
    // A second Disconnect on the same connection does nothing.
    moved.Disconnect();
    EXPECT_FALSE(EventUtil::HasListener(EventEnum::UPDATE_KEYS));
    EventUtil::Send<EventEnum::STEP_ADD>();
    // Still the three calls from before: the last Send found no handler left.
    EXPECT_EQ(listener.calls.size(), 3u);
}

// The three handlers overlap in pairs, by object or by method. Removing one must leave the other
// two, so neither the object nor the method is enough to identify a connection.
TEST(EventUtilTest, EventUtil_LettingGoKeepsOtherOwnersAndOtherOperations)
{
    Listener first;
    Listener second;
    auto firstEvent = EventUtil::Connect<EventEnum::UPDATE_HP>(&first, &Listener::OnEvent);
    auto firstOther = EventUtil::Connect<EventEnum::UPDATE_HP>(&first, &Listener::OnOther);
    auto secondEvent = EventUtil::Connect<EventEnum::UPDATE_HP>(&second, &Listener::OnEvent);
    firstEvent.Disconnect();
    // Letting go of nothing does nothing.
    EventConnection never;
    never.Disconnect();

    EventUtil::Send<EventEnum::UPDATE_HP>();
    EXPECT_EQ(first.calls, std::vector<std::string> { "other" });
    EXPECT_EQ(second.calls, std::vector<std::string> { "event" });
}

// Send works on the handlers that were connected when it began. A handler removed during the
// dispatch is still called in that round, and one added during it waits for the next.
TEST(EventUtilTest, EventUtil_ChangesDuringADispatchTakeEffectAtTheNext)
{
    // The listeners are declared before the connections, and locals are destroyed in reverse
    // order, so the handlers are let go while their listeners still exist.
    Listener late;
    Listener removed;
    int firstCalls = 0;
    EventConnection lateConnection;
    EventConnection removedConnection;
    // The first handler lets go of the second, not yet called one, and connects a third.
    auto first = EventUtil::Connect<EventEnum::FLY_REWARD_END>([&] {
        ++firstCalls;
        removedConnection.Disconnect();
        lateConnection = EventUtil::Connect<EventEnum::FLY_REWARD_END>(&late, &Listener::OnEvent);
    });
    removedConnection = EventUtil::Connect<EventEnum::FLY_REWARD_END>(&removed, &Listener::OnEvent);

    EventUtil::Send<EventEnum::FLY_REWARD_END>(TYPE::Gold);
    EXPECT_EQ(removed.calls.size(), 1u);
    EXPECT_TRUE(late.calls.empty());

    // The first handler now replaces lateConnection. The late handler from the first round is
    // released but still belongs to this dispatch, while its replacement waits, so late hears one
    // call and not two.
    EventUtil::Send<EventEnum::FLY_REWARD_END>(TYPE::Gold);
    EXPECT_EQ(firstCalls, 2);
    EXPECT_EQ(removed.calls.size(), 1u);
    EXPECT_EQ(late.calls.size(), 1u);
}

TEST(EventUtilTest, EventUtil_KeysOfAnotherEnumerationAreOtherEvents)
{
    Listener listener;
    auto other = EventUtil::Connect<OtherEvents::Arg0>(&listener, &Listener::OnOther);
    EventUtil::Send<EventEnum::STEP_ADD>();
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_FALSE(EventUtil::HasListener(EventEnum::STEP_ADD));
    EXPECT_TRUE(EventUtil::HasListener(OtherEvents::Arg0));
    EXPECT_FALSE(EventUtil::HasListener(OtherEvents::Arg1));

    EventUtil::Send<OtherEvents::Arg0>();
    EXPECT_EQ(listener.calls, std::vector<std::string> { "other" });
}

TEST(EventUtilTest, EventUtil_CarriesNumbersTextsAndRewardKinds)
{
    Listener listener;
    auto number = EventUtil::Connect<EventEnum::UPDATE_SELETE_SHOP_CARD_ITEM>(&listener, &Listener::OnNumber);
    auto text = EventUtil::Connect<EventEnum::ADD_PIECES_ITEM>(&listener, &Listener::OnText);
    auto kind = EventUtil::Connect<EventEnum::FLY_REWARD_END>(&listener, &Listener::OnKind);
    // A handler that takes nothing hears an event that carries something, named at run time too.
    int heard = 0;
    // ConnectAny takes the event as an ordinary value instead of a template argument, so the
    // payload type is unknown here and the handler takes no parameter.
    auto any = EventUtil::ConnectAny(EventEnum::ADD_PIECES_ITEM, [&] { ++heard; });

    EventUtil::Send<EventEnum::UPDATE_SELETE_SHOP_CARD_ITEM>(2);
    EventUtil::Send<EventEnum::ADD_PIECES_ITEM>(std::string("sonytv"));
    EventUtil::Send<EventEnum::FLY_REWARD_END>(TYPE::Keys);

    // The "kind 3" entry is the numeric value of TYPE::Keys, written out by OnKind.
    EXPECT_EQ(listener.calls, (std::vector<std::string> { "int 2", "text sonytv", "kind 3" }));
    EXPECT_EQ(heard, 1);
}

// A scene object that hears an event for as long as it lives.
class Hearer : public engine::Component {
public:
    // Has to be set before the next STEP_ADD, because the handler is connected during construction
    // and dereferences this pointer.
    int* heard = nullptr;
    // The handler captures this, so the connection is a member: it is destroyed with the component
    // and cannot call into a dead object.
    EventConnection stepAdd = EventUtil::Connect<EventEnum::STEP_ADD>([this] { ++*heard; });
};

TEST(EventUtilTest, EventUtil_AComponentsConnectionGoesWithIt)
{
    engine::Engine engine;
    int heard = 0;
    auto* hearer = engine::GameObject::Create("Hearer")->AddComponent<Hearer>();
    hearer->heard = &heard;
    EventUtil::Send<EventEnum::STEP_ADD>();
    EXPECT_EQ(heard, 1);

    engine::GameObject::Destroy(&hearer->gameObject());
    // The test lets one frame run after Destroy before it expects the component and its handler to
    // be gone.
    engine.RunFrames(1);
    EXPECT_FALSE(EventUtil::HasListener(EventEnum::STEP_ADD));
    EventUtil::Send<EventEnum::STEP_ADD>();
    EXPECT_EQ(heard, 1);
}

} // namespace
