/*
 * Adds the leaderboard, the last shared file and the gradient labels on screen to a snapshot that
 * the caller is already building. AddSocial() writes into the given object under three fixed keys,
 * replacing what stood there, and gets its values from the social service, ShareFB and a walk over
 * the objects of the world.
 */
#include "app/GameObserver.h"
#include "effects/GradientText.h"
#include "effects/GradientTextShadow2.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/LocalSocialService.h"
#include "social/ShareFB.h"

namespace app {

using nlohmann::ordered_json;

namespace {

ordered_json Leaderboard(engine::Engine& engine)
{
    auto* service = engine.GetSystem<platform::LocalSocialService>();
    // Null means the leaderboard is not on screen; one shown without results gives an empty list
    // of rows.
    if (!service || !service->IsLeaderboardShown())
        return nullptr;
    ordered_json rows = ordered_json::array();
    for (const platform::LeaderboardRow& row : service->Rows())
        rows.push_back({ { "time", row.time }, { "moves", row.moves }, { "date", row.date } });
    return { { "rows", std::move(rows) } };
}

// Labels are keyed "Parent/Name", which tells the game's gradient labels apart.
ordered_json GradientLabels(engine::Engine& engine)
{
    ordered_json labels = ordered_json::object();
    for (const auto& object : engine.GetWorld().Objects()) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy())
            continue;
        const auto* text = object->GetComponent<engine::Text>();
        if (!text || !text->Enabled())
            continue;
        // A gradient comes in two forms: GradientText is itself the text component, hence the
        // cast, while GradientTextShadow2 sits beside an ordinary text and counts when enabled.
        const auto* markup = dynamic_cast<const GradientText*>(text);
        const auto* shade = object->GetComponent<GradientTextShadow2>();
        if (!markup && !(shade && shade->Enabled()))
            continue;
        // A root object keeps its bare name. Two labels with the same parent and name share a key,
        // and the later one replaces the earlier.
        std::string key = object->Name();
        if (const engine::Transform* parent = object->transform().Parent())
            key.insert(0, parent->gameObject().Name() + "/");
        labels[key] = {
            { "text", text->GetText() },
            { "shownText", markup ? markup->ShowText() : text->GetText() },
            { "spans", markup ? markup->GradientConfigs().size() : 1 },
            { "gradient", markup ? "markup" : "whole" },
        };
    }
    return labels;
}

} // namespace

void GameObserver::AddSocial(ordered_json& state) const
{
    state["leaderboard"] = Leaderboard(engine);
    state["share"] = { { "lastFile",
        ShareFB::LastSharedFile().empty() ? ordered_json(nullptr)
                                          : ordered_json(ShareFB::LastSharedFile()) } };
    state["labels"] = GradientLabels(engine);
}

} // namespace app
