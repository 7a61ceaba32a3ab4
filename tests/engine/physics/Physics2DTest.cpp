/*
 * Exercises box colliders through frames and direct queries: which contacts both sides are told
 * of, when a pair counts as met again, and what bounds a scaled parent gives. Contacts reach a
 * ContactLog while the engine runs frames or Physics2D evaluates, so a test moves bodies, steps
 * the engine and then compares the logged names. IsTouching, OverlapPoint and WorldBounds are
 * asked straight after a change, with no frame in between. Bodies from Make are unit boxes by
 * default, so two of them overlap when their centres are less than 1 apart on both axes.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Counts the contacts its object is told about and remembers who with.
class ContactLog : public Component {
public:
    // Names are copied and duplicates kept, so the list stays readable after the other object is
    // destroyed and its size counts meetings, not partners.
    void OnTriggerEnter2D(Collider2D& other) override { with.push_back(other.gameObject().Name()); }
    std::vector<std::string> with;
};

// GoogleTest builds a new fixture, and with it a new engine, for each test.
class Physics2DTest : public ::testing::Test {
protected:
    struct Body {
        GameObject* object;
        BoxCollider2D* box;
        ContactLog* log;
    };

    static Body Make(const char* name, Vec3 position, Vec2 size = { 1, 1 })
    {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        auto* box = object->AddComponent<BoxCollider2D>();
        box->size = size;
        return { object, box, object->AddComponent<ContactLog>() };
    }

    // Sets y and z to 0 as well, so a body made off the x axis would drop onto it.
    static void MoveX(Body& body, float x) { body.object->transform().SetPosition({ x, 0, 0 }); }

    Engine engine;
};

} // namespace

TEST_F(Physics2DTest, Contact_IsRaisedOnceOnEachSideWhenBoxesBeginToOverlap)
{
    Body card = Make("card", { -3, 0, 0 });
    Body slot = Make("slot", { 0, 0, 0 });
    // Slide the card across the slot over several frames.
    for (float x = -3; x <= 0.5f; x += 0.25f) {
        // The loop runs 15 frames, and the boxes overlap in the last six, from x = -0.75 to 0.5; a
        // contact raised per frame instead of per meeting would fill the logs with repeats.
        MoveX(card, x);
        engine.RunFrames(1);
    }
    EXPECT_EQ(card.log->with, std::vector<std::string> { "slot" });
    EXPECT_EQ(slot.log->with, std::vector<std::string> { "card" });
}

TEST_F(Physics2DTest, Contact_IsRaisedAgainAfterTheBoxesSeparate)
{
    Body card = Make("card", { 0, 0, 0 });
    Body slot = Make("slot", { 0.5f, 0, 0 });
    engine.RunFrames(2);
    MoveX(card, -5);
    // These frames let the separation be noticed. Without them the card would leave and return
    // between two evaluations, and no second contact could be expected.
    engine.RunFrames(2);
    MoveX(card, 0);
    engine.RunFrames(2);
    EXPECT_EQ(card.log->with.size(), 2u);
    EXPECT_EQ(slot.log->with.size(), 2u);
}

TEST_F(Physics2DTest, IsTouching_FollowsTheCurrentPositions)
{
    Body card = Make("card", { 0, 0, 0 });
    Body slot = Make("slot", { 0.9f, 0.9f, 0 });
    // The card reaches to 0.5 and the slot starts at 0.4 on both axes, an overlap of 0.1 by 0.1.
    // No frame has run yet, so the answer has to come from the transforms themselves.
    EXPECT_TRUE(card.box->IsTouching(*slot.box));
    EXPECT_TRUE(slot.box->IsTouching(*card.box));
    MoveX(card, -0.2f);
    // The card's right edge is now at 0.3, short of the slot's 0.4. Overlap on y alone is not
    // enough, as the boxes must meet on both axes.
    EXPECT_FALSE(card.box->IsTouching(*slot.box));
    // Overlapping again first, so the disabled box is the one reason left for the false below.
    MoveX(card, 0);
    slot.box->SetEnabled(false);
    EXPECT_FALSE(card.box->IsTouching(*slot.box));
}

TEST_F(Physics2DTest, OverlapPoint_FindsTheColliderUnderThePoint)
{
    Body card = Make("card", { 0, 0, 0 });
    Make("far", { 10, 0, 0 });
    EXPECT_EQ(Physics2D::OverlapPoint({ 0.4f, -0.4f }), card.box);
    // The point lies in the gap between the card, which ends at 0.5, and the far box, which starts
    // at 9.5.
    EXPECT_EQ(Physics2D::OverlapPoint({ 5, 0 }), nullptr);
    card.object->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({ 0.4f, -0.4f }), nullptr);
}

TEST_F(Physics2DTest, DisabledCollider_RaisesNothingAndMeetsAnewWhenEnabledAgain)
{
    Body card = Make("card", { 0, 0, 0 });
    Body slot = Make("slot", { 0.5f, 0, 0 });
    // Disabled before the first frame, so the overlapping pair has not met yet when the logs are
    // checked.
    slot.box->SetEnabled(false);
    engine.RunFrames(3);
    EXPECT_TRUE(card.log->with.empty());
    EXPECT_TRUE(slot.log->with.empty());
    slot.box->SetEnabled(true);
    engine.RunFrames(2);
    EXPECT_EQ(card.log->with.size(), 1u);
    // Deactivating the object ends the contact just as disabling the box does: the slot's second
    // entry comes from the card's return, the first from the slot being enabled.
    card.object->SetActive(false);
    engine.RunFrames(2);
    card.object->SetActive(true);
    engine.RunFrames(1);
    EXPECT_EQ(slot.log->with.size(), 2u);
}

TEST_F(Physics2DTest, DestroyedCollider_LeavesThePairSetWithoutACrash)
{
    Body card = Make("card", { 0, 0, 0 });
    Body slot = Make("slot", { 0.5f, 0, 0 });
    // Touches the card from the left, spanning -1 to 0, and shares no more than an edge with the
    // slot, so the slot and this box do not log each other in the card's list.
    Make("other", { -0.5f, 0, 0 });
    engine.RunFrames(1);
    GameObject::Destroy(slot.object);
    engine.RunFrames(1);
    Make("late", { 0.5f, 0, 0 });
    engine.RunFrames(2);
    // The order is part of the check: "other" comes before "slot" although it was made later, and
    // "late" follows once it has taken the destroyed slot's place.
    EXPECT_EQ(card.log->with, (std::vector<std::string> { "other", "slot", "late" }));
    EXPECT_EQ(Physics2D::Get().ColliderCount(), 3u);
}

TEST_F(Physics2DTest, Handler_DisablingAColliderDuringContactsIsSafe)
{
    Body card = Make("card", { 0, 0, 0 });
    Body slot = Make("slot", { 0.5f, 0, 0 });
    struct Remover : Component {
        Collider2D* victim = nullptr;
        void OnTriggerEnter2D(Collider2D&) override { victim->SetEnabled(false); }
    };
    // Make added the ContactLog before this component, and the card still logs the slot. The
    // slot's own log stays empty because its box is disabled before its side of the contact is
    // told.
    card.object->AddComponent<Remover>()->victim = slot.box;
    engine.RunFrames(2);
    EXPECT_EQ(card.log->with.size(), 1u);
    EXPECT_TRUE(slot.log->with.empty());
}

TEST_F(Physics2DTest, ScaledTransform_ScalesTheBox)
{
    GameObject* table = GameObject::Create("table");
    table->transform().SetLocalScale({ 2, 3, 1 });
    GameObject* card = GameObject::Create("card", &table->transform());
    card->transform().SetLocalPosition({ 1, 1, 0 });
    auto* box = card->AddComponent<BoxCollider2D>();
    box->size = { 1, 2 };
    box->offset = { 0.5f, 0 };
    Box2D bounds = box->WorldBounds();
    // World centre (2, 3) moved by the offset scaled to (1, 0); size scaled to 2 by 6.
    EXPECT_FLOAT_EQ(bounds.min.x, 2);
    // The centre is at x = 2 + 1 = 3 and half the width is 1, hence 2 to 4; on y it is 3 with a
    // half height of 3, hence 0 to 6.
    EXPECT_FLOAT_EQ(bounds.max.x, 4);
    EXPECT_FLOAT_EQ(bounds.min.y, 0);
    EXPECT_FLOAT_EQ(bounds.max.y, 6);
}

// Frames in which nothing moves skip the pair search; whatever brings two boxes together after them
// still counts: the object moving, a parent moving or scaling it, or the box itself growing.
TEST_F(Physics2DTest, Contact_BeginsAfterStillFramesWhateverBringsTheBoxesTogether)
{
    struct Case {
        const char* what;
        void (*bringTogether)(Body& card, GameObject& holder);
    };
    const Case cases[] = {
        { "the card moves",
            [](Body& card, GameObject&) {
                card.object->transform().SetPosition({ 0, 0, 0 });
            } },
        { "its holder moves",
            [](Body&, GameObject& holder) {
                holder.transform().SetPosition({ 0, 0, 0 });
            } },
        { "its holder grows",
            [](Body&, GameObject& holder) {
                // Scaled by 8 about x = -3, the card's box spans -7 to 1 and so covers the slot.
                holder.transform().SetLocalScale({ 8, 8, 1 });
            } },
        { "its box grows",
            [](Body& card, GameObject&) {
                // Half of 7 to the right of x = -3 ends at 0.5, past the slot's left edge at -0.5.
                card.box->size = { 7, 1 };
            } },
    };
    for (const Case& c : cases) {
        // The bodies below have to belong to this engine, as it is the one stepped here, not the
        // fixture's.
        Engine local;
        // The card sits at its holder's origin, three units left of the slot.
        GameObject* holder = GameObject::Create("holder");
        holder->transform().SetPosition({ -3, 0, 0 });
        Body card = Make("card", { -3, 0, 0 });
        card.object->transform().SetParent(&holder->transform());
        Body slot = Make("slot", { 0, 0, 0 });
        local.RunFrames(5);
        // A contact already logged here would make the rest of the case prove nothing.
        ASSERT_TRUE(card.log->with.empty()) << c.what;
        c.bringTogether(card, *holder);
        // One frame has to be enough, however many still ones came before it.
        local.RunFrames(1);
        EXPECT_EQ(card.log->with, std::vector<std::string> { "slot" }) << c.what;
        EXPECT_EQ(slot.log->with, std::vector<std::string> { "card" }) << c.what;
    }
}

TEST_F(Physics2DTest, Handler_EvaluatingAgainKeepsEveryPairOfTheFrame)
{
    // Three boxes meeting at once: the first handler told nudges its box and runs an evaluation of
    // its own while the frame's contacts are still being told.
    Body a = Make("a", { 0, 0, 0 });
    Body b = Make("b", { 0.5f, 0, 0 });
    Body c = Make("c", { 0.25f, 0.5f, 0 });
    struct Reevaluator : Component {
        int calls = 0;
        void OnTriggerEnter2D(Collider2D&) override
        {
            // The nested evaluation may tell this handler of another contact; returning here keeps
            // it from evaluating again without end.
            if (calls++ > 0)
                return;
            // A nudge of 0.01 changes the box but leaves all three pairs overlapping, so no
            // contact ends or starts because of it.
            transform().SetPosition(transform().Position() + Vec3 { 0.01f, 0, 0 });
            Physics2D::Get().Evaluate();
        }
    };
    a.object->AddComponent<Reevaluator>();
    engine.RunFrames(1);
    std::vector<std::string> toldA = a.log->with;
    // Sorted because the order in which the two partners are told is not part of the check.
    std::sort(toldA.begin(), toldA.end());
    EXPECT_EQ(toldA, (std::vector<std::string> { "b", "c" }));
    // Each box has two partners, so two entries mean that no pair was lost to the nested
    // evaluation and none was told twice.
    EXPECT_EQ(b.log->with.size(), 2u);
    EXPECT_EQ(c.log->with.size(), 2u);
    // Still touching: nothing begins again.
    engine.RunFrames(3);
    EXPECT_EQ(a.log->with.size(), 2u);
    EXPECT_EQ(b.log->with.size(), 2u);
    EXPECT_TRUE(a.box->IsTouching(*c.box));
}
