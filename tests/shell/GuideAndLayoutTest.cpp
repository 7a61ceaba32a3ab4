/*
 * Exercises the guide's page turning and closing, and the downward shift that some screen shapes
 * give to the table layout. The guide tests build a panel with Guide(), call its button handlers
 * directly and read back which pages and buttons are active. The layout tests either pass a size
 * to Apply and look at eight transforms, or add an Application with a screen size to the engine
 * and let the controller pick it up on waking. Each test starts from the fresh engine and store of
 * ShellTest.
 */
#include "ShellTestSupport.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "shell/GuidePanel.h"
#include "shell/ScaleSceneController.h"

#include <memory>
#include <utility>
#include <vector>

class GuidePanelTest : public ShellTest {
protected:
    // The root stays inactive while lists and buttons are filled in, so the component wakes only
    // when everything it uses is in place. The frame at the end lets start-up finish before a test
    // reads the panel.
    GuidePanel& Guide(int pages)
    {
        root = engine::GameObject::Create("guidePanel");
        root->SetActive(false);
        auto* guide = root->AddComponent<GuidePanel>();
        for (int i = 0; i < pages; ++i) {
            guide->imageList.push_back(
                engine::GameObject::Create("Page", &root->transform())->AddComponent<engine::Image>());
            guide->toggleList.push_back(
                engine::GameObject::Create("Toggle", &root->transform())->AddComponent<engine::Toggle>());
        }
        guide->leftBtn = engine::GameObject::Create("leftBtn", &root->transform());
        guide->rightBtn = engine::GameObject::Create("rightBtn", &root->transform());
        root->SetActive(true);
        engine.RunFrames(1);
        return *guide;
    }

    std::vector<bool> PagesShown(const GuidePanel& guide) const
    {
        std::vector<bool> shown;
        for (auto* image : guide.imageList)
            shown.push_back(image->gameObject().ActiveSelf());
        return shown;
    }

    engine::GameObject* root = nullptr;
};

TEST_F(GuidePanelTest, Pages_ShowOneAtATimeWithTheEndRules)
{
    GuidePanel& guide = Guide(3);
    EXPECT_EQ(PagesShown(guide), (std::vector<bool> { true, false, false }));
    EXPECT_FALSE(guide.leftBtn->ActiveSelf());
    EXPECT_TRUE(guide.rightBtn->ActiveSelf());
    guide.f_OnRightBtn();
    EXPECT_EQ(PagesShown(guide), (std::vector<bool> { false, true, false }));
    // The toggle at the page's own index goes on with it, so toggleList needs an entry for each
    // page.
    EXPECT_TRUE(guide.toggleList[1]->IsOn());
    EXPECT_TRUE(guide.leftBtn->ActiveSelf());
    EXPECT_TRUE(guide.rightBtn->ActiveSelf());
    guide.f_OnRightBtn();
    EXPECT_EQ(PagesShown(guide), (std::vector<bool> { false, false, true }));
    EXPECT_FALSE(guide.rightBtn->ActiveSelf());
    EXPECT_TRUE(guide.leftBtn->ActiveSelf());
}

TEST_F(GuidePanelTest, TwoPages_KeepTheLeftButtonHiddenOnTheLastPage)
{
    GuidePanel& guide = Guide(2);
    // One press goes from the first page straight to the last, so no middle page has turned the
    // left button on. The last page hides the right button and leaves the left one as it was.
    guide.f_OnRightBtn();
    EXPECT_EQ(PagesShown(guide), (std::vector<bool> { false, true }));
    EXPECT_FALSE(guide.rightBtn->ActiveSelf());
    EXPECT_FALSE(guide.leftBtn->ActiveSelf()) << "only the last-page rule applies there";
}

TEST_F(GuidePanelTest, Close_FliesFiveThousandCashFromTheOriginFromAnyPage)
{
    GuidePanel& guide = Guide(3);
    guide.f_OnRightBtn();
    std::vector<std::tuple<int, TYPE, engine::Vec3>> flies;
    guide.FlyIconHook
        = [&flies](int num, TYPE type, engine::Vec3 start) { flies.emplace_back(num, type, start); };
    guide.f_OnCloseBtn();
    // Destroy takes effect as frames run, so the search for the guide comes after one.
    engine.RunFrames(1);
    ASSERT_EQ(flies.size(), 1u);
    EXPECT_EQ(std::get<0>(flies[0]), 5000);
    EXPECT_EQ(std::get<1>(flies[0]), TYPE::Cash);
    EXPECT_FLOAT_EQ(std::get<2>(flies[0]).x, 0);
    EXPECT_FLOAT_EQ(std::get<2>(flies[0]).y, 0);
    EXPECT_FALSE(engine::GameObject::Find("guidePanel")) << "the guide destroys itself";
}

class ScaleSceneControllerTest : public ShellTest { };

TEST_F(ScaleSceneControllerTest, NearlySquareScreens_MoveTheTableDown)
{
    struct Case {
        int width;
        int height;
        bool moved;
    };
    // Width divided by height has to lie from 0.7 to 0.8, ends included: 7/10 and 4/5 move the
    // table, 69/100 = 0.69 and 81/100 = 0.81 just miss.
    const Case cases[] = { { 3, 4, true }, { 7, 10, true }, { 4, 5, true }, { 9, 16, false }, { 1, 1, false },
        { 69, 100, false }, { 81, 100, false } };
    for (const Case& c : cases) {
        auto* object = engine::GameObject::Create("ScaleSceneController");
        auto* layout = object->AddComponent<ScaleSceneController>();
        std::vector<engine::Transform*> parts;
        for (int i = 0; i < 8; ++i) {
            parts.push_back(&engine::GameObject::Create("Part", &object->transform())->transform());
            parts.back()->SetPosition({ 1, 2, 3 });
        }
        layout->Center = parts[0];
        layout->Target = parts[1];
        layout->Nextcard = parts[2];
        layout->btn_nextcard = parts[3];
        layout->Horizontal = parts[4];
        layout->btn_hint = parts[5];
        layout->btn_newgame = parts[6];
        layout->btn_undo = parts[7];
        // A deliberately odd value: Apply has to overwrite it with 0.45, even for shapes that move
        // nothing.
        layout->ReduceHeight = 9;
        layout->Apply(c.width, c.height);
        EXPECT_FLOAT_EQ(layout->ReduceHeight, 0.45f);
        // Same order as parts. From y = 2 a moved Center ends at 1.55, Horizontal at 1.75 and
        // btn_undo at 1.85.
        const float expected[] = { 0.45f, 0.45f, 0.45f, 0.45f, 0.25f, 0.15f, 0.15f, 0.15f };
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_NEAR(parts[i]->Position().y, 2 - (c.moved ? expected[i] : 0), 1e-5)
                << c.width << "x" << c.height << " part " << i;
            EXPECT_FLOAT_EQ(parts[i]->Position().x, 1);
            EXPECT_FLOAT_EQ(parts[i]->Position().z, 3);
        }
        engine::GameObject::Destroy(object);
        engine.RunFrames(1);
    }
}

TEST_F(ScaleSceneControllerTest, Layout_TakesTheDevicesShapeWhenItWakesAndKeepsItForTheDeal)
{
    engine::Application::Settings settings;
    settings.screenWidth = 600;
    settings.screenHeight = 800;
    // The device has to exist before the controller wakes, as that is when the shape is read.
    auto& device = engine.AddSystem(std::make_unique<engine::Application>(settings));
    // Kept outside the controller's object, so it outlives the first controller and can be handed
    // to the second.
    engine::Transform& stock = engine::GameObject::Create("btn_nextcard")->transform();
    auto wake = [&] {
        auto* object = engine::GameObject::Create("ScaleSceneController");
        object->SetActive(false);
        object->AddComponent<ScaleSceneController>()->btn_nextcard = &stock;
        object->SetActive(true);
        engine.RunFrames(1);
        return object;
    };
    engine::GameObject* first = wake();
    EXPECT_NEAR(stock.Position().y, -0.45f, 1e-5) << "600x800 when the deal's scene wakes";
    // The cards are laid out from the rows, so a resize during the deal leaves the rows alone.
    device.SetScreenSize(540, 960);
    // 540/960 = 0.5625 is outside the band, yet the earlier shift from 600/800 = 0.75 must stay.
    engine.RunFrames(2);
    EXPECT_NEAR(stock.Position().y, -0.45f, 1e-5);
    engine::GameObject::Destroy(first);
    // The shift is relative to the current position, so the old -0.45 has to be cleared before the
    // second controller wakes.
    stock.SetPosition({});
    wake();
    EXPECT_NEAR(stock.Position().y, 0, 1e-5) << "the next deal takes the tall shape";
}
