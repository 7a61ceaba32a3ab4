/*
 * Ties the stored setting to the life of one background search. SetOn writes the setting and then
 * starts or drops the search, Prepare creates it when the setting is on and none runs, and
 * TakeProvedOrder turns a proved seed into a deck order or reports an ordinary deal. Resetting the
 * search pointer stops its worker and waits for the thread.
 */
#include "table/WinnableDeals.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/PlayerPrefs.h"
#include "table/WinnableDealSearch.h"

#include <limits>

WinnableDeals::WinnableDeals(engine::Engine& engine)
    : engine(engine)
{
}

WinnableDeals::~WinnableDeals() = default;

WinnableDeals& WinnableDeals::Of(engine::Engine& engine)
{
    if (auto* deals = engine.GetSystem<WinnableDeals>())
        return *deals;
    return engine.AddSystem(std::make_unique<WinnableDeals>(engine));
}

bool WinnableDeals::IsOn() const
{
    auto* store = engine.GetSystem<engine::StoreSystem>();
    return store && store->Get().GetInt(kStoreKey, 0) == 1;
}

void WinnableDeals::SetOn(bool on)
{
    auto* store = engine.GetSystem<engine::StoreSystem>();
    if (!store) {
        engine::Log::Error("Winnable deals: there is no store to keep the setting in");
        return;
    }
    store->Get().SetInt(kStoreKey, on ? 1 : 0);
    if (!store->Get().Flush())
        engine::Log::Error("Winnable deals: the setting could not be saved; it stays as it was");
    // The setting is read back rather than taken from on, so the search follows what the store
    // holds even after a failed save.
    if (IsOn())
        Prepare();
    else
        search.reset();
}

void WinnableDeals::Prepare()
{
    if (search || !IsOn())
        return;
    // Drawn from the game's generator, so every run looks at other deals and a seeded test at the same.
    auto first = static_cast<uint32_t>(engine::Random::Range(0, std::numeric_limits<int>::max()));
    search = std::make_unique<WinnableDealSearch>(first, nodesPerDeal);
}

std::optional<std::vector<size_t>> WinnableDeals::TakeProvedOrder()
{
    // Cleared first so that the early returns below leave no seed from an earlier deal.
    dealtSeed.reset();
    if (!IsOn())
        return std::nullopt;
    Prepare();
    // Prepare has just made sure of a search, since IsOn held above, so the pointer is not null
    // here.
    std::optional<uint32_t> seed = search->TakeProved();
    if (!seed) {
        engine::Log::Info("Winnable deals: no proved deal is ready yet, so this one is an ordinary shuffle");
        if (onOrdinaryDeal)
            onOrdinaryDeal();
        return std::nullopt;
    }
    engine::Log::Info("Winnable deals: dealing seed {}, proved winnable", *seed);
    dealtSeed = seed;
    return WinnableDealSearch::DeckOrderOf(*seed);
}

bool WinnableDeals::IsReady() const
{
    return search && search->HasProved();
}
