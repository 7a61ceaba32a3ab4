/*
 * Ties each prize type name to the SaveManager getter and setter that hold its amount, so a caller
 * can count a prize knowing only its name. All and Find give out a view of, and a pointer into,
 * one constant table that lasts until the program ends, so callers free nothing.
 */
#include "data/PrizeCounter.h"

#include "data/SaveManager.h"

#include <array>

namespace {

// Each SaveManager name passed in is an overloaded pair; the two parameter types pick the getter
// for Read and the setter for Write.
template <int (*Read)(), void (*Write)(int)> constexpr PrizeCounter Counter(std::string_view type)
{
    return { type, Read, Write };
}

const std::array kCounters {
    Counter<&SaveManager::Pieces_Sonytv, &SaveManager::Pieces_Sonytv>("sonytv"),
    Counter<&SaveManager::Pieces_Macbook, &SaveManager::Pieces_Macbook>("macbook"),
    Counter<&SaveManager::Pieces_Lv, &SaveManager::Pieces_Lv>("lv"),
    Counter<&SaveManager::Pieces_Samsung, &SaveManager::Pieces_Samsung>("samsung"),
    Counter<&SaveManager::Pieces_Applepad, &SaveManager::Pieces_Applepad>("applepad"),
    Counter<&SaveManager::Pieces_Dyson, &SaveManager::Pieces_Dyson>("dyson"),
    Counter<&SaveManager::Pieces_Switch, &SaveManager::Pieces_Switch>("switch"),
    Counter<&SaveManager::Pieces_Philips, &SaveManager::Pieces_Philips>("philips"),
    Counter<&SaveManager::Pieces_Gbp100ml, &SaveManager::Pieces_Gbp100ml>("gbp100ml"),
    Counter<&SaveManager::Pieces_Rouge, &SaveManager::Pieces_Rouge>("rouge"),
    Counter<&SaveManager::Gold, &SaveManager::Gold>("gold"),
    Counter<&SaveManager::Cash, &SaveManager::Cash>("cash"),
};

} // namespace

std::span<const PrizeCounter> PrizeCounter::All()
{
    return kCounters;
}

const PrizeCounter* PrizeCounter::Find(std::string_view type)
{
    for (const PrizeCounter& counter : kCounters) {
        if (counter.type == type)
            return &counter;
    }
    return nullptr;
}
