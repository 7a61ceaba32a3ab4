#pragma once

#include "engine/core/Engine.h"
#include "table/WinnableDealSearch.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// The "Winnable deals only" setting and the proved deal kept ready for it. It belongs to the run,
// not to a scene, so the deal proved during one game is there for the next; its worker is stopped
// and joined when the setting is turned off and when the game ends.
class WinnableDeals final : public engine::EngineSystem {
public:
    static constexpr std::string_view kStoreKey = "SO_WinnableDeals";
    // How long a new deal waits for the worker when the switch is on and no proved deal is ready.
    static constexpr double kWaitSeconds = 2.0;
    static constexpr std::string_view kOrdinaryDealText
        = "No winnable deal was ready in time, so this deal is an ordinary one.";

    explicit WinnableDeals(engine::Engine& engine);
    ~WinnableDeals() override;

    // The engine's own, made on first use.
    [[nodiscard]] static WinnableDeals& Of(engine::Engine& engine);

    [[nodiscard]] bool IsOn() const;
    // Stores the setting; the search starts or stops with it.
    void SetOn(bool on);
    // Starts looking for a deal ahead of the next one when the setting is on.
    void Prepare();

    // The deck order of a deal the solver proved winnable, when the setting is on and one is ready;
    // otherwise none, and the table shuffles as usual.
    [[nodiscard]] std::optional<std::vector<size_t>> TakeProvedOrder();
    [[nodiscard]] bool IsReady() const;
    // The seed of the proved deal last handed out, none when the last deal was an ordinary shuffle.
    [[nodiscard]] std::optional<uint32_t> DealtSeed() const { return dealtSeed; }

    // Told when the switch is on and a deal had to be an ordinary shuffle, so the player can be too.
    std::function<void()> onOrdinaryDeal;
    // Set while a new deal waits for a proved one.
    bool waiting = false;
    // The solver's budget for each deal the search tries, from the next search on; a test makes it
    // too small to prove anything.
    size_t nodesPerDeal = WinnableDealSearch::kNodesPerDeal;

private:
    engine::Engine& engine;
    std::unique_ptr<WinnableDealSearch> search;
    std::optional<uint32_t> dealtSeed;
};
