/*
 * Keeps the tables for the run and takes a reward out of the draws once the player holds enough of
 * it. Init loads the tables and runs Update, which compares the SaveManager balances with the
 * limits, sets the weights of exhausted rewards to 0 and then rebuilds the cumulative regions from
 * what is left. Check loads into a throwaway object and also looks for the shop pictures, so the
 * shared tables stay untouched.
 */
#include "data/TableManager.h"

#include "data/SaveManager.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <fmt/format.h>
#include <string>
#include <utility>

std::optional<std::string> TableManager::Init()
{
    if (IsInit)
        return loadError;
    // Set before loading, so a failed load is not tried again and later calls return the stored
    // message.
    IsInit = true;
    loadError = LoadTables();
    if (loadError) {
        engine::Log::Error("{}", *loadError);
        return loadError;
    }
    Update();
    return std::nullopt;
}

std::optional<std::string> TableManager::Check()
{
    // Update is not run on this object, so the check does not depend on the player's balances.
    TableManager probe;
    if (auto problem = probe.LoadTables())
        return problem;
    return probe.FindMissingShopPicture();
}

// A shop row whose picture is not installed would show an empty tile or pop-up.
std::optional<std::string> TableManager::FindMissingShopPicture() const
{
    const std::pair<const char*, const std::vector<ShopDataItem>*> lists[] = {
        { "ShopGoodsBox", &shopGoodsBox },
        { "ShopCardBox", &shopCardBox },
        { "ShopThemeBox", &shopThemeBox },
    };
    for (const auto& [name, list] : lists) {
        for (size_t i = 0; i < list->size(); ++i) {
            for (const std::string* picture : { &(*list)[i].image, &(*list)[i].smallImage }) {
                std::string path = "Solitaire/Sprites/" + *picture;
                if (!engine::Resources::Resolve(path, { ".png" }))
                    return fmt::format(
                        "Data table \"{}\": row {}: the picture \"{}\" is missing (resource \"{}\")", name,
                        i + 1, *picture, path);
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> TableManager::JsonRead(std::string_view name)
{
    auto text = engine::Resources::LoadText("Solitaire/Table/" + std::string(name));
    if (!text || text->empty())
        return std::nullopt;
    return text;
}

void TableManager::Update()
{
    // Clearing must come before ResetWeight, because the regions are sums of the weights. Nothing
    // here puts a weight back, so another Update after a balance has dropped does not return that
    // reward to the draws.
    if (IsOvertopGoldThreshold())
        ClearGoldWeight();
    if (IsOvertopCashThreshold())
        ClearCashWeight();
    if (IsOvertopAmazonThreshold())
        ClearAmazonWeight();
    if (IsOvertopKeys())
        ClearKeys();
    ResetWeight();
}

void TableManager::ResetWeight()
{
    // Each region is a running upper bound inside its row: weights 50, 30, 15 and 5 give 50, 80,
    // 95 and 100. With gold cleared they become 0, 30, 45 and 50, so gold has no width left.
    for (CollectData& row : collectList) {
        row.goldWeightRegion = row.goldWeight;
        row.cashWeightRegion = row.goldWeightRegion + row.cashWeight;
        row.amazonWeightRegion = row.cashWeightRegion + row.amazonWeight;
        row.keysWeightRegion = row.amazonWeightRegion + row.keysWeight;
    }
    // Here the sum runs over the whole list: weights 10, 0 and 20 give regions 10, 10 and 30.
    int sum = 0;
    for (WheelRewardData& segment : wheelRewardList) {
        sum += segment.weight;
        segment.region = sum;
    }
    sum = 0;
    for (PiecesItem& item : piecesList) {
        sum += item.weight;
        item.region = sum;
    }
}

namespace {

void ClearWheel(std::vector<WheelRewardData>& wheel, int firstId, int secondId)
{
    // The loop does not stop at a match, since the loader lets several segments share an id.
    for (WheelRewardData& segment : wheel) {
        if (segment.id == firstId || segment.id == secondId)
            segment.weight = 0;
    }
}

void ClearFirstPrize(std::vector<PiecesItem>& pieces, std::string_view type)
{
    // Stops at the first match, the same row from which GetPiecesMax takes its limit.
    for (PiecesItem& item : pieces) {
        if (item.type == type) {
            item.weight = 0;
            return;
        }
    }
}

} // namespace

void TableManager::ClearGoldWeight()
{
    for (CollectData& row : collectList)
        row.goldWeight = 0;
    ClearWheel(wheelRewardList, 1, 5);
    ClearFirstPrize(piecesList, "gold");
}

void TableManager::ClearCashWeight()
{
    for (CollectData& row : collectList)
        row.cashWeight = 0;
    ClearWheel(wheelRewardList, 3, 7);
    ClearFirstPrize(piecesList, "cash");
}

void TableManager::ClearAmazonWeight()
{
    for (CollectData& row : collectList)
        row.amazonWeight = 0;
    ClearWheel(wheelRewardList, 2, 6);
}

void TableManager::ClearKeys()
{
    for (CollectData& row : collectList)
        row.keysWeight = 0;
    ClearWheel(wheelRewardList, 4, 8);
}

bool TableManager::IsOvertopGoldThreshold() const
{
    return SaveManager::Gold() >= threshold.gold;
}

bool TableManager::IsOvertopCashThreshold() const
{
    return SaveManager::Cash() >= threshold.cash;
}

bool TableManager::IsOvertopAmazonThreshold() const
{
    return SaveManager::GetAmazonTimes() >= threshold.amazon;
}

bool TableManager::IsOvertopKeys() const
{
    // The key limit is fixed here and not read from the table: two keys still leave keys in the
    // draws, three do not.
    return SaveManager::Keys() > 2;
}

int TableManager::GetPiecesMax(std::string_view type) const
{
    for (const PiecesItem& item : piecesList) {
        if (item.type == type)
            return item.max;
    }
    return -1;
}
