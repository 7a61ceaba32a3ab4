#pragma once

#include "ads/Goods.h"
#include "data/BoxType.h"
#include "data/Singleton.h"

#include <functional>
#include <optional>
#include <vector>

// The offerwall ledger: the credits (the player's "stars") earned on the offerwall, the platform
// coins its boxes pay, the count of each box bought, the box prices and their award tables.
// Every change is on disk before the call returns, so nothing the player has seen is lost to a
// killed game. A box is remembered from the moment it is paid for until its award is collected or
// the player leaves it unopened; one a killed game left behind is paid at the next start.
class OfferwallSDK : public Singleton<OfferwallSDK> {
public:
    static constexpr const char* kTotalCreditsKey = "TotalCredits";
    static constexpr const char* kTotalPlatformCoinKey = "TotalPlatformCoin";
    static constexpr const char* kCopperUsedCountKey = "CopperUsedCount";
    static constexpr const char* kSilverUsedCountKey = "SilverUsedCount";
    static constexpr const char* kGoldUsedCountKey = "GoldUsedCount";
    // The box paid for and not yet collected, and its award once the player has been shown it.
    static constexpr const char* kUnopenedBoxKey = "OfferwallUnopenedBox";
    static constexpr const char* kUnopenedAwardKey = "OfferwallUnopenedAward";
    // The highest point of the award draw's scale; the draw takes any of 0 to it, both included.
    static constexpr int kDrawTop = 100;

    const int CopperPrice = 1000;
    const int SilverPrice = 5000;
    const int GoldPrice = 10000;
    const std::vector<Goods> CopperGoods { { 100, 1, 1, 100 } };
    const std::vector<Goods> SilverGoods { { 50, 5, 5, 50 }, { 49, 1, 4, 99 }, { 1, 10, 10, 100 } };
    const std::vector<Goods> GoldGoods { { 100, 100, 150, 100 } };

    // Where the next award draws fall on the 0 to 100 scale; empty draws them at random. Tests and
    // the automation protocol pin it to show each band.
    std::function<int()> drawPoint;

    [[nodiscard]] int TotalCredits() const;
    // Adds n credits. A negative n, or one the balance cannot hold, adds nothing; false then, or
    // when the disk refused the write.
    bool AddTotalCredits(int64_t n);
    // Takes n credits, never leaving fewer than 0.
    bool ReduceTotalCredits(int n);

    [[nodiscard]] int TotalPlatformCoin() const;
    bool TotalPlatformCoin(int value);

    [[nodiscard]] int CopperUsedCount() const;
    [[nodiscard]] int SilverUsedCount() const;
    [[nodiscard]] int GoldUsedCount() const;

    [[nodiscard]] bool CanBuyCopper() const { return TotalCredits() >= CopperPrice; }
    [[nodiscard]] bool CanBuySilver() const { return TotalCredits() >= SilverPrice; }
    [[nodiscard]] bool CanBuyGold() const { return TotalCredits() >= GoldPrice; }
    // Takes the price and counts the box in one commit; false when the disk refused it, and then
    // nothing changed. The balance is the caller's to check.
    bool BuyCopper() { return BuyBox(BoxType::Copper); }
    bool BuySilver() { return BuyBox(BoxType::Silver); }
    bool BuyGold() { return BuyBox(BoxType::Gold); }
    bool BuyBox(BoxType type);

    [[nodiscard]] int OpenCopper() const { return GetGoodsAward(CopperGoods); }
    [[nodiscard]] int OpenSilver() const { return GetGoodsAward(SilverGoods); }
    [[nodiscard]] int OpenGold() const { return GetGoodsAward(GoldGoods); }
    [[nodiscard]] int GetGoodsAward(const std::vector<Goods>& list) const;

    [[nodiscard]] int PriceOf(BoxType type) const;
    [[nodiscard]] const std::vector<Goods>* GoodsOf(BoxType type) const;

    // The box paid for and not collected, if any, and its award once shown.
    [[nodiscard]] std::optional<BoxType> UnopenedBox() const;
    [[nodiscard]] std::optional<int> UnopenedAward() const;
    // The award the player is being shown for the unopened box, kept so a killed game pays that one.
    bool ShowAward(int award);
    // Pays the award into the platform coins and closes the unopened box in one commit.
    bool CollectAward(int award);
    // The player left the box unopened: it is gone and pays nothing.
    bool ForfeitBox();
    // Pays a box a killed game left unopened: the award it showed, or a fresh draw when it had not
    // shown one yet. Returns the coins paid.
    int SettleUnopenedBox();

private:
    [[nodiscard]] int UsedCount(BoxType type) const;
    [[nodiscard]] static const char* UsedCountKey(BoxType type);
};
