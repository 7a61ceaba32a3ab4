#pragma once

#include "data/CollectData.h"
#include "data/PiecesItem.h"
#include "data/ShopDataItem.h"
#include "data/Singleton.h"
#include "data/ThresholdData.h"
#include "data/WheelRewardData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The static game data: reward rows, wheel segments, prize pieces and shop lists, read once per
// run from "Solitaire/Table/<Name>" and adjusted to the wallet as it was at start-up.
class TableManager : public Singleton<TableManager> {
public:
    // Loads, checks and adjusts the seven tables on the first call of the run. Returns a message
    // naming the table and the problem when one is missing, malformed or breaks what the game
    // needs of it; the start-up shows it and stops. Later calls change nothing and return the
    // first call's result.
    [[nodiscard]] std::optional<std::string> Init();
    // Reads and checks the seven tables without keeping them, so that start-up can refuse a broken
    // installation before any scene is built; the same message Init would give.
    [[nodiscard]] static std::optional<std::string> Check();
    // The first shop row whose picture is not installed, named by table and row; Check asks it.
    [[nodiscard]] std::optional<std::string> FindMissingShopPicture() const;
    // The table's text; nothing when it is missing or empty.
    [[nodiscard]] static std::optional<std::string> JsonRead(std::string_view name);

    void Update();
    void ResetWeight();
    void ClearGoldWeight();
    void ClearCashWeight();
    void ClearAmazonWeight();
    void ClearKeys();
    [[nodiscard]] bool IsOvertopGoldThreshold() const;
    [[nodiscard]] bool IsOvertopCashThreshold() const;
    [[nodiscard]] bool IsOvertopAmazonThreshold() const;
    [[nodiscard]] bool IsOvertopKeys() const;
    // The `max` of the first prize row of that type; -1 when there is none.
    [[nodiscard]] int GetPiecesMax(std::string_view type) const;

    ThresholdData threshold;
    std::vector<CollectData> collectList;
    std::vector<WheelRewardData> wheelRewardList;
    std::vector<PiecesItem> piecesList;
    std::vector<ShopDataItem> shopGoodsBox;
    std::vector<ShopDataItem> shopCardBox;
    std::vector<ShopDataItem> shopThemeBox;
    bool IsInit = false;

private:
    [[nodiscard]] std::optional<std::string> LoadTables();

    std::optional<std::string> loadError;
};
