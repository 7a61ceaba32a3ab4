/*
 * Checks the layout of several screens by turning objects into rectangles and testing which may
 * overlap and which must lie inside another. Below() finds an active object under a named
 * ancestor, BoxOf() turns it into a Box in world units, and the tests compare the boxes. Panels
 * that open get some time first, so that they are measured at rest.
 */
#include "ShellSession.h"
#include "backend/NoticeHelper.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A rectangle in world units, from the corners of a rect transform.
struct Box {
    // BoxOf() keeps x0 <= x1 and y0 <= y1, which both tests below rely on. y grows upwards, so y0
    // is the lower edge.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    [[nodiscard]] bool Overlaps(const Box& other) const
    {
        // Strict comparisons let boxes touch: one ending at x = 1 and one starting at x = 1 do not
        // overlap.
        return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
    }
    [[nodiscard]] bool Inside(const Box& other) const
    {
        // Shared edges are allowed, so a box that fills its frame exactly is still inside it.
        return x0 >= other.x0 && x1 <= other.x1 && y0 >= other.y0 && y1 <= other.y1;
    }
};

// Lets a failed expectation print the rectangles it compared.
std::ostream& operator<<(std::ostream& out, const Box& box)
{
    return out << "[" << box.x0 << ", " << box.y0 << " .. " << box.x1 << ", " << box.y1 << "]";
}

Box BoxOf(engine::GameObject& object)
{
    auto corners = engine::RectTransform::Of(object).GetWorldCorners();
    // Starts from a real corner, not from zeros: corners between x = 5 and x = 8 would otherwise
    // give a box from 0 to 8.
    Box box { corners[0].x, corners[0].y, corners[0].x, corners[0].y };
    // Taking the extremes of the corners does not depend on their order, and for a rotated object
    // it gives the upright box around it.
    for (const auto& c : corners) {
        box.x0 = std::min(box.x0, c.x);
        box.y0 = std::min(box.y0, c.y);
        box.x1 = std::max(box.x1, c.x);
        box.y1 = std::max(box.y1, c.y);
    }
    return box;
}

// The one active object of that name directly or further below the named ancestor.
engine::GameObject& Below(std::string_view ancestor, std::string_view name)
{
    // Throws rather than returning null, so callers can use the reference at once, and GoogleTest
    // reports the exception as a failure of the test.
    engine::GameObject* above = engine::GameObject::Find(ancestor);
    if (!above)
        throw std::runtime_error("no active " + std::string(ancestor));
    std::vector<engine::Transform*> stack { &above->transform() };
    // Depth-first search with its own stack. The ancestor is on it too, so it would match its own
    // name. If several active objects share the name, the first one reached is returned, so names
    // should be unique below the ancestor.
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        // An inactive object of the right name is passed over and the search goes on.
        if (t->gameObject().Name() == name && t->gameObject().ActiveInHierarchy())
            return t->gameObject();
        for (engine::Transform* child : t->Children())
            stack.push_back(child);
    }
    throw std::runtime_error("no active " + std::string(name) + " below " + std::string(ancestor));
}

// Where a screen as a player sees it can be put as a rule about rectangles: what must not cover what.
class Look : public ShellSession { };

} // namespace

TEST_F(Look, KeyBoxes_TheKeysPillLiesBelowTheTitleAndAboveTheBoxes)
{
    StartAtTable({ { "SO_Keys", 2 } });
    Press("OnKeysBtn");
    // The panel gets a second to come to rest before it is measured.
    Wait(1);
    ASSERT_TRUE(Shown("BoxPanel"));
    Box pill = BoxOf(Below("BoxPanel", "KeysLabel"));
    Box title = BoxOf(Below("BoxPanel", "Title"));
    Box frame = BoxOf(Below("BoxPanel", "Frame"));
    EXPECT_FALSE(pill.Overlaps(title)) << "pill " << pill << " title " << title;
    EXPECT_TRUE(pill.Inside(frame));
    for (int i = 1; i <= 9; ++i) {
        Box box = BoxOf(Below("BoxPanel", "Box" + std::to_string(i)));
        EXPECT_FALSE(pill.Overlaps(box)) << "box " << i << " " << box;
        // The button at the panel's edge is tested against each box too, not just the pill.
        EXPECT_FALSE(box.Overlaps(BoxOf(Below("BoxPanel", "KeysButton")))) << "box " << i;
    }
}

TEST_F(Look, Giveaways_EveryCounterNamesItsPrizeInALabelOfItsOwn)
{
    StartAtTable();
    Press("OnGiveawaysPanel");
    Wait(1);
    for (const char* type : { "sonytv", "macbook", "lv", "samsung", "applepad", "dyson", "switch", "philips",
             "gbp100ml", "rouge" }) {
        SCOPED_TRACE(type);
        std::string counter = std::string("Pieces_") + type;
        engine::GameObject& name = Below(counter, "prizeName");
        Box label = BoxOf(name);
        // Find() can be dereferenced here because Below() has already thrown if the counter were
        // missing.
        EXPECT_TRUE(label.Inside(BoxOf(*engine::GameObject::Find(counter))));
        // It covers the small caption drawn in the picture's lowest fifth.
        Box icon = BoxOf(Below(counter, "icon"));
        float fifth = (icon.y1 - icon.y0) / 5;
        // The strip leaves out a tenth of the width at each side. An icon from 0 to 100 both ways
        // gives x from 10 to 90 and y from 0 to 20.
        Box painted { icon.x0 + (icon.x1 - icon.x0) * 0.1f, icon.y0, icon.x1 - (icon.x1 - icon.x0) * 0.1f,
            icon.y0 + fifth };
        EXPECT_TRUE(painted.Inside(label)) << "painted " << painted << " label " << label;
        // The text sits on a child of the label. If several children had one, the last would be
        // used.
        engine::Text* text = nullptr;
        for (engine::Transform* child : name.transform().Children())
            if (auto* found = child->gameObject().GetComponent<engine::Text>())
                text = found;
        ASSERT_TRUE(text);
        EXPECT_FALSE(text->GetText().empty());
        // 13 pixels or more in the 540 x 960 window.
        EXPECT_GE(text->fontSize, 26);
        EXPECT_FALSE(label.Overlaps(BoxOf(Below(counter, "slider"))));
    }
}

TEST_F(Look, Notice_TheRewardBannerRestsBelowTheBalances)
{
    StartAtTable();
    auto* helper = NetAndNoti::NoticeHelper::Helper.get();
    ASSERT_TRUE(helper);
    helper->ShowNotice();
    // Measured only after the banner has had time to arrive, since its resting place is what
    // counts.
    Wait(1.1);
    Box banner = BoxOf(Below("NoticeHelper", "banner"));
    EXPECT_TRUE(banner.Inside(BoxOf(*engine::GameObject::Find("NoticeHelper")))) << banner;
    for (const char* balance : { "OpenPlatformListPanelBtn", "OnGoldBtn", "OnCashBtn", "OnAmazonBtn" }) {
        Box shown = BoxOf(*engine::GameObject::Find(balance));
        EXPECT_FALSE(banner.Overlaps(shown)) << balance << " " << shown << " banner " << banner;
    }
    EXPECT_FALSE(banner.Overlaps(BoxOf(*engine::GameObject::Find("TopBar")))) << "the whole menu bar shows";
}

TEST_F(Look, Statistics_EveryRowAndTheChartNotesFitTheDialogWithoutOverlap)
{
    StartAtTable();
    Press("btn_Setting");
    Press("SettingPanel/OnStatisticsBtn");
    Wait(0.5);
    // Each box keeps its name so that a failure can say which two parts collide.
    std::vector<std::pair<std::string, Box>> parts;
    for (const char* row : { "playedTextRow", "wonTextRow", "autoFinishedTextRow", "winRateTextRow",
             "currentStreakTextRow", "longestStreakTextRow", "bestTimeTextRow", "fewestMovesTextRow",
             "averageTimeTextRow", "totalTimeTextRow" })
        parts.push_back({ row, BoxOf(Below("StatisticsPanel", row)) });
    for (const char* part : { "ChartTitle", "Chart", "Legend", "OnResetBtn", "Title" })
        parts.push_back({ part, BoxOf(Below("StatisticsPanel", part)) });
    Box frame = BoxOf(Below("StatisticsPanel", "Frame"));
    // Starting j at i + 1 tests each pair once: the 15 parts make 105 pairs.
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(parts[i].second.Inside(frame)) << parts[i].first;
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(parts[i].second.Overlaps(parts[j].second))
                << parts[i].first << " and " << parts[j].first;
    }
}
