#include "shell/MenuPanel.h"

#include "ShellTestSupport.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

#include <string>
#include <vector>

class MenuPanelTest : public ShellTest {
protected:
    // A menu bar with its three key slots, started as the table shows it.
    MenuPanel& Menu()
    {
        engine::GameObject* bar = engine::GameObject::Create("menuPanel");
        bar->SetActive(false);
        menu = bar->AddComponent<MenuPanel>();
        for (int i = 0; i < 3; ++i)
            menu->keyList.push_back(
                engine::GameObject::Create("KeyIcon" + std::to_string(i + 1), &bar->transform())
                    ->AddComponent<engine::Button>());
        bar->SetActive(true);
        engine.RunFrames(1);
        return *menu;
    }

    // The slots shown as collected keys, that is the ones no longer taking presses.
    [[nodiscard]] int LitSlots() const
    {
        int lit = 0;
        for (engine::Button* slot : menu->keyList)
            lit += slot->Interactable() ? 0 : 1;
        return lit;
    }

    MenuPanel* menu = nullptr;
};

TEST_F(MenuPanelTest, KeySlots_ShowTheWalletsKeysAtEveryChange)
{
    SaveManager::Keys(2);
    Menu();
    EXPECT_EQ(LitSlots(), 2);
    // Keys spent in the key boxes, paid by a prize, written straight into the store, or more than
    // there are slots: no key fly ends, and the slots follow the wallet all the same.
    const std::vector<std::pair<int, int>> changes = { { 0, 0 }, { 3, 3 }, { 1, 1 }, { 7, 3 }, { 0, 0 } };
    for (auto [keys, lit] : changes) {
        SaveManager::Keys(keys);
        engine.RunFrames(1);
        EXPECT_EQ(LitSlots(), lit) << keys << " keys";
    }
    store->SetInt("SO_Keys", 2);
    engine.RunFrames(1);
    EXPECT_EQ(LitSlots(), 2) << "a store written without the wallet's setter";
}
