/*
 * Checks that one ResourcesUI serves the whole run, and that its piece lookup accepts exact names
 * only. A registered "Game" scene builds a new registry at each load, and the number in the card
 * back's name tells which build a surviving registry came from. The other tests create registries
 * directly and need no scene.
 */
#include "shell/ResourcesUI.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprites.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;

// The sprites share one white texture, so tests tell them apart by name alone.
std::shared_ptr<engine::Sprite> Named(const std::string& name)
{
    return engine::Sprites::FromTexture(engine::Sprites::WhiteTexture(), name);
}

// A game scene that, like the real one, is built under an inactive root and then woken up, with a
// registry whose pictures say which build of the scene made them.
class ResourcesUITest : public ::testing::Test {
protected:
    ResourcesUITest()
    {
        engine.Scenes().Register("Game", [this](engine::Scene&) {
            GameObject* root = GameObject::Create("GameScene");
            root->SetActive(false);
            auto* registry
                = GameObject::Create("ResourcesUI", &root->transform())->AddComponent<ResourcesUI>();
            // Set before the root is activated, so the picture is already there when the registry
            // wakes and either becomes the instance or removes itself.
            registry->BackOfCard = Named("back of build " + std::to_string(++builds));
            built.push_back(registry);
            root->SetActive(true);
        });
    }

    engine::Engine engine;
    int builds = 0;
    // A Ref turns false once its object is destroyed, so removed copies can still be asked about;
    // a plain pointer would dangle.
    std::vector<engine::Ref<ResourcesUI>> built;
};

TEST_F(ResourcesUITest, Instance_FirstRegistrySurvivesSceneReloadsAndLaterCopiesGo)
{
    engine.Scenes().LoadImmediately("Game");
    engine.RunFrames(2);
    ASSERT_TRUE(ResourcesUI::Instance);
    ResourcesUI* first = ResourcesUI::Instance.get();

    for (int deal = 0; deal < 3; ++deal) {
        engine.Scenes().LoadScene("Game");
        engine.RunFrames(2);
    }
    // One first load and three reloads make four builds.
    ASSERT_EQ(builds, 4);
    EXPECT_EQ(ResourcesUI::Instance.get(), first);
    EXPECT_TRUE(built[0]);
    for (size_t i = 1; i < built.size(); ++i)
        EXPECT_FALSE(built[i]) << "copy " << i << " should have removed itself";
    EXPECT_EQ(first->BackOfCard->name, "back of build 1");
    // The survivor has moved to the persistent scene, which is why unloading "Game" does not take
    // it along.
    EXPECT_EQ(first->gameObject().GetScene(), &engine.Scenes().PersistentScene());
    EXPECT_EQ(GameObject::Find("ResourcesUI"), &first->gameObject());
}

TEST_F(ResourcesUITest, Instance_ClearsWhenTheRegistryIsDestroyed)
{
    auto* registry = GameObject::Create("ResourcesUI")->AddComponent<ResourcesUI>();
    EXPECT_EQ(ResourcesUI::Instance.get(), registry);
    GameObject::Destroy(&registry->gameObject());
    // The destruction is carried out in this step, and only then is Instance free for the next
    // registry.
    engine.Step();
    EXPECT_FALSE(ResourcesUI::Instance);
    auto* next = GameObject::Create("ResourcesUI")->AddComponent<ResourcesUI>();
    EXPECT_EQ(ResourcesUI::Instance.get(), next);
}

TEST_F(ResourcesUITest, GetPieces_MatchesTheTypeNameExactly)
{
    auto* registry = GameObject::Create("ResourcesUI")->AddComponent<ResourcesUI>();
    struct Case {
        const char* type;
        // A pointer to member ties each type name to its field, so one loop can fill the fields
        // and another check the lookup.
        ResourcesUI::SpritePtr ResourcesUI::*field;
    };
    const Case cases[] = {
        { "sonytv", &ResourcesUI::Pieces_Sonytv },
        { "macbook", &ResourcesUI::Pieces_Macbook },
        { "lv", &ResourcesUI::Pieces_Lv },
        { "samsung", &ResourcesUI::Pieces_Samsung },
        { "applepad", &ResourcesUI::Pieces_Applepad },
        { "dyson", &ResourcesUI::Pieces_Dyson },
        { "switch", &ResourcesUI::Pieces_Switch },
        { "philips", &ResourcesUI::Pieces_Philips },
        { "gbp100ml", &ResourcesUI::Pieces_Gbp100ml },
        { "rouge", &ResourcesUI::Pieces_Rouge },
        { "gold", &ResourcesUI::Pieces_Gold },
        { "cash", &ResourcesUI::Pieces_Cash },
    };
    for (const Case& c : cases)
        registry->*c.field = Named(c.type);
    // Filled so that a "gold" lookup reaching for the wrong gold picture would return the name
    // "fly gold".
    registry->Fly_Gold = Named("fly gold");

    for (const Case& c : cases) {
        ASSERT_TRUE(registry->GetPieces(c.type)) << c.type;
        EXPECT_EQ(registry->GetPieces(c.type)->name, c.type);
    }
    for (const char* other :
        { "Gold", "CASH", "Sonytv", "gold ", " cash", "gol", "goldx", "", "keys", "amazon" })
        EXPECT_FALSE(registry->GetPieces(other)) << '"' << other << '"';
    // The explicit length of 5 keeps the trailing null character in the view. A comparison that
    // stopped at the null would wrongly take this for "gold".
    EXPECT_FALSE(registry->GetPieces(std::string_view("gold\0", 5)));
}

} // namespace
