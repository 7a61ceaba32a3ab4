/*
 * Builds the statistics panel in code and hooks it into the scene. MakePanel lays out the dialog,
 * and its helpers fill the StatisticsPanel component's fields with the labels and bars they
 * create, so the component needs no lookups by name for them. BuildStatistics then gives the
 * settings and victory panels one shared function that shows the panel, and adds the keeper. Those
 * two panels must exist by then, since one that is not found is passed over in silence.
 */
#include "scenes/StatisticsBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "rewards/VictoryPanel.h"
#include "scenes/SceneKit.h"
#include "shell/SettingPanel.h"
#include "shell/StatisticsKeeper.h"
#include "shell/StatisticsPanel.h"

#include <string>

using namespace engine;

namespace scenes {

namespace {

using namespace kit;

constexpr Vec2 kDialogSize { 920, 1560 };
// Ten rows from 466 down in steps of 72 end at 466 - 9 * 72 = -182. The chart title stands at -520
// + 210 + 50 = -260, so another row would land on it.
constexpr float kRowHeight = 72;
constexpr float kFirstRowY = 466;
constexpr float kChartBaseY = -520;
constexpr float kChartHeight = 210;
constexpr float kBarWidth = 56;
// Bars 56 wide at a step of 78 leave gaps of 22 between them.
constexpr float kBarStep = 78;

// Makes one line per table entry and stores each value label in the panel field that the entry
// points to. A new statistic needs a field in StatisticsPanel, an entry here and room above the
// chart.
void MakeRows(StatisticsPanel& panel, Transform& frame)
{
    struct Row {
        const char* caption;
        const char* name;
        // A pointer to a member, so one loop can fill differently named fields.
        Text* StatisticsPanel::*field;
    };
    static constexpr Row kRows[] = {
        { "Games played", "playedText", &StatisticsPanel::playedText },
        { "Games won", "wonText", &StatisticsPanel::wonText },
        { "Won by auto finish", "autoFinishedText", &StatisticsPanel::autoFinishedText },
        { "Win rate", "winRateText", &StatisticsPanel::winRateText },
        { "Current streak", "currentStreakText", &StatisticsPanel::currentStreakText },
        { "Longest streak", "longestStreakText", &StatisticsPanel::longestStreakText },
        { "Best time", "bestTimeText", &StatisticsPanel::bestTimeText },
        { "Fewest card moves", "fewestMovesText", &StatisticsPanel::fewestMovesText },
        { "Average winning time", "averageTimeText", &StatisticsPanel::averageTimeText },
        { "Total play time", "totalTimeText", &StatisticsPanel::totalTimeText },
    };
    float y = kFirstRowY;
    bool shaded = true;
    for (const Row& row : kRows) {
        GameObject& line = kit::Rect(std::string(row.name) + "Row", frame, { 0, y }, { 780, kRowHeight - 6 });
        // Every other row is shaded, so the eye follows a caption to its value.
        Decoration(line, "Solitaire/Sprites/PanelPlain", { 1, 1, 1, shaded ? 0.55f : 0.2f }).type
            = Image::Type::Sliced;
        shaded = !shaded;
        Text& caption = kit::Label(
            kit::Rect("Caption", line.transform(), { -110, 0 }, { 520, 70 }), row.caption, 40, kInk);
        caption.alignment = TextAnchor::MiddleLeft;
        Text& value
            = kit::Label(kit::Rect(row.name, line.transform(), { 230, 0 }, { 260, 70 }), "0", 44, kInk);
        value.alignment = TextAnchor::MiddleRight;
        // Without this store the label would keep its starting "0", as the panel would have no
        // pointer to it.
        panel.*row.field = &value;
        y -= kRowHeight;
    }
}

// Prepares the bars empty and hidden and passes the panel their height limits; sizes and colours
// for actual games are not set here.
void MakeChart(StatisticsPanel& panel, Transform& frame)
{
    kit::Label(kit::Rect("ChartTitle", frame, { 0, kChartBaseY + kChartHeight + 50 }, { 780, 60 }),
        "Last 10 games (height: time)", 40, kInk);
    GameObject& chart
        = kit::Rect("Chart", frame, { 0, kChartBaseY + kChartHeight / 2 }, { 800, kChartHeight + 20 });
    Decoration(chart, "Solitaire/Sprites/PanelPlain", { 0, 0, 0, 0.12f }).type = Image::Type::Sliced;
    // Centres the row of bars: with ten bars the first lies at -78 * 9 / 2 = -351 and the last at
    // 351.
    float left = -kBarStep * (StatisticsPanel::kBars - 1) / 2.0f;
    for (size_t i = 0; i < StatisticsPanel::kBars; ++i) {
        GameObject& bar = kit::Rect("Bar" + std::to_string(i + 1), frame,
            { left + kBarStep * static_cast<float>(i), kChartBaseY }, { kBarWidth, 0 });
        // With the pivot on the bottom edge, a change of height makes the bar grow upwards from
        // the base line instead of both ways.
        RectTransform::Of(bar).SetPivot({ 0.5f, 0 });
        panel.bars[i] = &Decoration(bar, "");
        bar.SetActive(false);
    }
    panel.barMostHeight = kChartHeight;
    // The lower limit is above zero, so even the shortest game can have a visible bar.
    panel.barLeastHeight = 20;
    panel.chartNote
        = &kit::Label(kit::Rect("chartNote", frame, { 0, kChartBaseY + kChartHeight / 2 }, { 760, 80 }),
            "No games yet", 38, { kInk.r, kInk.g, kInk.b, 0.7f });
    kit::Label(kit::Rect("Legend", frame, { 0, kChartBaseY - 40 }, { 780, 50 }),
        "Green: won   Amber: auto finish   Red: lost", 30, kInk);
}

// The question fills the panel and is made after the dialog, so its dimmed picture lies over the
// statistics and their buttons. It starts hidden, and the caller stores it in resetConfirm.
GameObject& MakeResetQuestion(StatisticsPanel& panel, Transform& parent)
{
    GameObject& question = kit::Fill("ResetConfirm", parent);
    kit::Picture(question, "", kit::kDim);
    Transform& frame = kit::Dialog(question.transform(), { 840, 620 }, "Reset statistics?").transform();
    kit::Label(kit::Rect("Content", frame, { 0, 40 }, { 740, 180 }),
        "Every counter and the chart go back to zero. This cannot be undone.", 40, kInk);
    kit::MakeButton("OnCancelResetBtn", frame, { -190, -180 }, { 320, 120 }, "Solitaire/Sprites/ButtonBlue",
        "CANCEL", Call(&panel, &StatisticsPanel::OnCancelResetBtn), 44);
    kit::MakeButton("OnConfirmResetBtn", frame, { 190, -180 }, { 320, 120 }, "Solitaire/Sprites/ButtonRed",
        "RESET", Call(&panel, &StatisticsPanel::OnConfirmResetBtn), 44);
    question.SetActive(false);
    return question;
}

// Taking the tip dialog's sibling index puts the panel just before it: with the tip at 5, the
// panel becomes 5 and the tip 6. The parents are compared first, because an index means nothing
// among another parent's children.
GameObject& MakePanel(Transform& sceneRoot)
{
    GameObject& panel = kit::FeaturePanel(sceneRoot, "StatisticsPanel", "StatisticsCanvas");
    // Over the settings and victory panels that open it, under the tip dialog's messages.
    if (GameObject* tip = FindBelow(sceneRoot, "TipPanel");
        tip && tip->transform().Parent() == panel.transform().Parent())
        panel.transform().SetSiblingIndex(tip->transform().GetSiblingIndex());
    auto* statistics = panel.AddComponent<StatisticsPanel>();
    Transform& frame = kit::Dialog(panel.transform(), kDialogSize, "Statistics").transform();
    MakeRows(*statistics, frame);
    MakeChart(*statistics, frame);
    kit::MakeButton("OnResetBtn", frame, { -200, -670 }, { 340, 110 }, "Solitaire/Sprites/ButtonRed", "RESET",
        Call(statistics, &StatisticsPanel::OnResetBtn), 42);
    kit::MakeButton("OnCloseBtn", frame, { 200, -670 }, { 340, 110 }, "Solitaire/Sprites/ButtonBlue", "CLOSE",
        Call(statistics, &StatisticsPanel::OnCloseBtn), 42);
    statistics->resetConfirm = &MakeResetQuestion(*statistics, panel.transform());
    return panel;
}

} // namespace

void BuildStatistics(Transform& sceneRoot)
{
    GameObject& panel = MakePanel(sceneRoot);
    // The two openers hold a reference and test it, so a press after the panel is destroyed has no
    // effect.
    Ref<GameObject> panelRef(&panel);
    auto open = [panelRef] {
        if (GameObject* statistics = panelRef.get())
            statistics->SetActive(true);
    };
    if (GameObject* settings = FindBelow(sceneRoot, "SettingPanel"))
        if (auto* component = settings->GetComponent<SettingPanel>())
            component->openStatistics = open;
    if (GameObject* victory = FindBelow(sceneRoot, "VictoryPanel"))
        if (auto* component = victory->GetComponent<VictoryPanel>())
            component->openStatistics = open;
    // The keeper is its own object under the scene root, so it counts independently of whether the
    // panel is shown.
    GameObject::Create("StatisticsKeeper", &sceneRoot)->AddComponent<StatisticsKeeper>();
}

} // namespace scenes
