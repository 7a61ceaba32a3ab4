#include "ShellSession.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

#include <string>

class KeySlots : public ShellSession {
protected:
    void SetKeys(int keys) { Do({ { "op", "set_store" }, { "key", "SO_Keys" }, { "int", keys } }); }

    // The menu bar's slots shown as collected keys.
    int LitSlots()
    {
        int lit = 0;
        for (const char* name : { "KeyIcon1", "KeyIcon2", "KeyIcon3" }) {
            engine::GameObject* slot = engine::GameObject::Find(name);
            EXPECT_NE(slot, nullptr) << name;
            if (slot && !slot->GetComponent<engine::Button>()->Interactable())
                ++lit;
        }
        return lit;
    }
};

TEST_F(KeySlots, Menu_KeysSpentInTheKeyBoxesGoDarkAtOnce)
{
    StartAtTable({ { "SO_Keys", 3 } });
    EXPECT_EQ(LitSlots(), 3);

    // The key boxes take the wallet's keys the moment they open.
    Press("OnKeysBtn");
    Frames(1);
    nlohmann::json state = State();
    ASSERT_TRUE(state["panels"]["BoxPanel"].get<bool>());
    ASSERT_EQ(state["store"]["SO_Keys"], 0);
    EXPECT_EQ(LitSlots(), 0) << "the slots promise keys the wallet no longer holds";

    Press("NoButton");
    Frames(1);
    ASSERT_FALSE(Shown("BoxPanel"));
    Press("OnKeysBtn");
    EXPECT_FALSE(Shown("BoxPanel")) << "no keys, no boxes";

    // Keys that come back without a fly, as a store written by the driver, light their slots too.
    SetKeys(2);
    Frames(1);
    EXPECT_EQ(LitSlots(), 2);
}
