/*
 * Exercises the life of objects, components and scenes by stepping an engine frame by frame.
 * Recorder components append their hooks to one shared journal, and the tests compare that journal
 * with the exact order expected. The fixture gives each test a new engine and an empty journal.
 * Several tests look both before and after a Step, because destroying an object and loading a
 * scene take effect at the end of a frame.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Shared by all recorders, so the order across objects shows. At namespace scope it outlives the
// fixture's engine and can still take hooks sent while that is torn down.
std::vector<std::string> journal;

// Writes every hook it receives into the journal as "<name>.<Hook>".
class Recorder : public Component {
public:
    explicit Recorder(std::string name)
        : name(std::move(name))
    {
    }
    int updates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override
    {
        ++updates;
        // Later frames stay out of the journal, so a test can run several and still compare a
        // short list.
        if (updates == 1)
            Note("Update");
    }
    void LateUpdate() override
    {
        if (updates == 1)
            Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal.push_back(name + "." + hook); }
    std::string name;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Engine engine;
};

} // namespace

TEST_F(LifecycleTest, Lifecycle_RunsHooksInOrderOnActiveObject)
{
    GameObject* object = GameObject::Create("a");
    object->AddComponent<Recorder>("a");
    EXPECT_EQ(journal, (std::vector<std::string> { "a.Awake", "a.OnEnable" }));
    // Start, Update and LateUpdate all fall in the first frame; the second raises updates to 2 and
    // adds no entry.
    engine.RunFrames(2);
    GameObject::Destroy(object);
    EXPECT_EQ(journal.back(), "a.LateUpdate") << "destroy waits for the end of the frame";
    engine.Step();
    EXPECT_EQ(journal,
        (std::vector<std::string> {
            "a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy" }));
}

TEST_F(LifecycleTest, Lifecycle_InactiveObjectAwakesOnFirstActivation)
{
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", &parent->transform());
    auto* recorder = child->AddComponent<Recorder>("c");
    engine.RunFrames(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string> { "c.Awake", "c.OnEnable" }));
    engine.Step();
    EXPECT_EQ(recorder->updates, 1);

    // Hiding and showing the parent between two frames sends OnDisable and OnEnable to the child
    // at once. The frame after that is the child's second Update, so it leaves no entry.
    parent->SetActive(false);
    parent->SetActive(true);
    engine.Step();
    EXPECT_EQ(journal,
        (std::vector<std::string> {
            "c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate", "c.OnDisable", "c.OnEnable" }))
        << "Awake and Start run once however often the object is shown";
}

TEST_F(LifecycleTest, Lifecycle_DisabledComponentSkipsUpdateButKeepsObject)
{
    GameObject* object = GameObject::Create("a");
    auto* recorder = object->AddComponent<Recorder>("a");
    engine.Step();
    recorder->SetEnabled(false);
    engine.RunFrames(3);
    EXPECT_EQ(recorder->updates, 1);
    recorder->SetEnabled(true);
    engine.Step();
    EXPECT_EQ(recorder->updates, 2);
}

TEST_F(LifecycleTest, Lifecycle_SceneReloadTearsDownOldSceneBeforeBuildingNew)
{
    int builds = 0;
    engine.Scenes().Register("Game", [&](Scene&) {
        ++builds;
        journal.push_back("build");
        GameObject::Create("table")->AddComponent<Recorder>("t" + std::to_string(builds));
    });
    GameObject* keeper = GameObject::Create("keeper");
    keeper->AddComponent<Recorder>("k");
    GameObject::DontDestroyOnLoad(keeper);
    engine.Scenes().LoadImmediately("Game");
    // Lets Start and the first Update pass before the journal is cleared, so they cannot mix with
    // the entries of the reload.
    engine.Step();
    journal.clear();

    engine.Scenes().LoadScene("Game");
    EXPECT_TRUE(journal.empty()) << "a load waits for the end of the frame";
    engine.Step();
    // No "t2.Start" appears because the scene is built after this frame's updates. No "k." entry
    // appears either, as the keeper is neither torn down nor built again.
    EXPECT_EQ(journal,
        (std::vector<std::string> { "t1.OnDisable", "t1.OnDestroy", "build", "t2.Awake", "t2.OnEnable" }));
    EXPECT_EQ(GameObject::Find("keeper"), keeper);
    EXPECT_EQ(engine.Scenes().GetActiveScene().Name(), "Game");
}

TEST_F(LifecycleTest, Scene_UnknownNameChangesNothing)
{
    engine.Scenes().Register("Game", [](Scene&) { GameObject::Create("table"); });
    engine.Scenes().LoadImmediately("Game");
    GameObject* table = GameObject::Find("table");
    engine.Scenes().LoadScene("Nowhere");
    // The asynchronous call reports an unknown name by returning null, so a caller has to check
    // the operation before using it.
    EXPECT_EQ(engine.Scenes().LoadSceneAsync("Nowhere"), nullptr);
    engine.RunFrames(3);
    EXPECT_EQ(GameObject::Find("table"), table);
    EXPECT_EQ(engine.Scenes().GetActiveScene().Name(), "Game");
}

TEST_F(LifecycleTest, Scene_AsyncLoadCompletesOnALaterFrame)
{
    engine.Scenes().Register("Loading", [](Scene&) { GameObject::Create("loader"); });
    engine.Scenes().Register("Game", [](Scene&) { GameObject::Create("table"); });
    engine.Scenes().LoadImmediately("Loading");
    auto operation = engine.Scenes().LoadSceneAsync("Game");
    ASSERT_NE(operation, nullptr);
    engine.Step();
    EXPECT_FALSE(operation->IsDone());
    EXPECT_NE(GameObject::Find("loader"), nullptr);
    engine.Step();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(GameObject::Find("loader"), nullptr);
    EXPECT_NE(GameObject::Find("table"), nullptr);
}

TEST_F(LifecycleTest, Find_ByNameSkipsInactiveAndByPathIncludesThem)
{
    GameObject* panel = GameObject::Create("Panel");
    GameObject* button = GameObject::Create("OkButton", &panel->transform());
    GameObject::Create("Label", &button->transform());
    panel->SetActive(false);
    // The button itself was not switched off; its inactive parent is enough to hide it from the
    // search by name.
    EXPECT_EQ(GameObject::Find("OkButton"), nullptr);
    // This path starts below the panel, while Path() starts at the root and so includes the
    // panel's name.
    Transform* label = panel->transform().Find("OkButton/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->gameObject().Path(), "Panel/OkButton/Label");
    EXPECT_EQ(panel->transform().Find("OkButton/Missing"), nullptr);
}

TEST_F(LifecycleTest, Ref_ReadsNullAfterDestroy)
{
    GameObject* object = GameObject::Create("a");
    auto* recorder = object->AddComponent<Recorder>("a");
    Ref<GameObject> objectRef = object;
    Ref<Recorder> componentRef = recorder;
    GameObject::Destroy(object);
    // The object lives until the end of the next frame, so the reference still reads as set. After
    // the Step the component's reference goes null along with its object's.
    EXPECT_TRUE(objectRef);
    engine.Step();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
}

TEST_F(LifecycleTest, Transform_ReparentingKeepsWorldPosition)
{
    GameObject* a = GameObject::Create("a");
    a->transform().SetPosition({ 2, 3, 0 });
    a->transform().SetLocalScale({ 2, 2, 1 });
    GameObject* b = GameObject::Create("b");
    b->transform().SetPosition({ 5, 5, 1 });
    b->transform().SetParent(&a->transform());
    Vec3 p = b->transform().Position();
    EXPECT_NEAR(p.x, 5, 1e-5);
    EXPECT_NEAR(p.y, 5, 1e-5);
    // The local x is (5 - 2) / 2 = 1.5, from the position and scale of a. Once a moves to 0, the
    // world x becomes 0 + 1.5 * 2 = 3.
    EXPECT_NEAR(b->transform().LocalPosition().x, 1.5f, 1e-5);
    a->transform().SetPosition({ 0, 0, 0 });
    EXPECT_NEAR(b->transform().Position().x, 3, 1e-5);
}
