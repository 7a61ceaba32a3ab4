/*
 * Keeps the credits, platform coins, box counts and the one unopened box as keys in the player
 * prefs store, reading them afresh on each call, so the object caches no balance. A change sets or
 * deletes its keys and then commits them together. A box goes from BuyBox through ShowAward to
 * CollectAward or ForfeitBox. One still recorded later is paid by SettleUnopenedBox, which BuyBox
 * also calls first, since the store has room for a single box.
 */
#include "ads/OfferwallSDK.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/StoredCount.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

engine::KeyValueStore& Store()
{
    return engine::PlayerPrefs::Store();
}

// The ledger's counts are never negative, whatever an edit of the file left there.
int ReadInt(const char* key)
{
    return static_cast<int>(engine::ReadStoredCount(Store(), key, 0));
}

// The ledger's balances are the player's earnings, so every change is committed at once; a change
// the disk refuses is undone by the store and reported as not made.
bool Commit(const char* what)
{
    if (Store().Flush())
        return true;
    engine::Log::Error("OfferwallSDK: the store could not save {}; it is left as it was", what);
    return false;
}

bool IsBox(BoxType type)
{
    // The stored kind is a plain integer cast to the enum, so it can hold None or a value with no
    // name; both are refused here.
    return type == BoxType::Copper || type == BoxType::Silver || type == BoxType::Gold;
}

} // namespace

int OfferwallSDK::TotalCredits() const
{
    return ReadInt(kTotalCreditsKey);
}

bool OfferwallSDK::AddTotalCredits(int64_t n)
{
    if (n < 0) {
        engine::Log::Error("OfferwallSDK: {} credits are negative; nothing was added", n);
        return false;
    }
    // Summed in 64 bits, so 2147483600 plus 100 gives 2147483700, which the test below can see is
    // past 2147483647; an int sum would overflow first.
    int64_t total = static_cast<int64_t>(TotalCredits()) + n;
    if (total > std::numeric_limits<int32_t>::max()) {
        engine::Log::Error("OfferwallSDK: {} credits would take the balance of {} past what it can hold; "
                           "nothing was added",
            n, TotalCredits());
        return false;
    }
    Store().SetInt(kTotalCreditsKey, total);
    return Commit("the credits");
}

bool OfferwallSDK::ReduceTotalCredits(int n)
{
    // Taking 500 from 300 leaves 0 and still counts as a success. The upper bound below matters
    // only for a negative n, which raises the balance.
    int64_t left = std::max<int64_t>(0, static_cast<int64_t>(TotalCredits()) - n);
    Store().SetInt(kTotalCreditsKey, std::min<int64_t>(left, std::numeric_limits<int32_t>::max()));
    return Commit("the credits");
}

int OfferwallSDK::TotalPlatformCoin() const
{
    return ReadInt(kTotalPlatformCoinKey);
}

bool OfferwallSDK::TotalPlatformCoin(int value)
{
    // Replaces the balance rather than adding to it, so the caller works out the new figure first,
    // as the turntable does with its coins less 100.
    Store().SetInt(kTotalPlatformCoinKey, value);
    return Commit("the platform coins");
}

int OfferwallSDK::CopperUsedCount() const
{
    return UsedCount(BoxType::Copper);
}

int OfferwallSDK::SilverUsedCount() const
{
    return UsedCount(BoxType::Silver);
}

int OfferwallSDK::GoldUsedCount() const
{
    return UsedCount(BoxType::Gold);
}

int OfferwallSDK::UsedCount(BoxType type) const
{
    const char* key = UsedCountKey(type);
    return key ? ReadInt(key) : 0;
}

const char* OfferwallSDK::UsedCountKey(BoxType type)
{
    switch (type) {
    case BoxType::Copper:
        return kCopperUsedCountKey;
    case BoxType::Silver:
        return kSilverUsedCountKey;
    case BoxType::Gold:
        return kGoldUsedCountKey;
    case BoxType::None:
        break;
    }
    // None has no key. UsedCount checks for the null; BuyBox need not, because IsBox has already
    // turned such a kind away.
    return nullptr;
}

int OfferwallSDK::PriceOf(BoxType type) const
{
    switch (type) {
    case BoxType::Copper:
        return CopperPrice;
    case BoxType::Silver:
        return SilverPrice;
    case BoxType::Gold:
        return GoldPrice;
    case BoxType::None:
        break;
    }
    return 0;
}

const std::vector<Goods>* OfferwallSDK::GoodsOf(BoxType type) const
{
    switch (type) {
    case BoxType::Copper:
        return &CopperGoods;
    case BoxType::Silver:
        return &SilverGoods;
    case BoxType::Gold:
        return &GoldGoods;
    case BoxType::None:
        break;
    }
    return nullptr;
}

bool OfferwallSDK::BuyBox(BoxType type)
{
    if (!IsBox(type))
        return false;
    // A box still unopened from before is paid first, so buying another never loses it.
    if (UnopenedBox())
        SettleUnopenedBox();
    // The price is not checked against the balance: 400 credits would pay for a 1000-credit box
    // and end at 0. Callers compare with PriceOf or CanBuy first.
    int64_t left = std::max<int64_t>(0, static_cast<int64_t>(TotalCredits()) - PriceOf(type));
    Store().SetInt(kTotalCreditsKey, left);
    Store().SetInt(UsedCountKey(type), static_cast<int64_t>(UsedCount(type)) + 1);
    Store().SetInt(kUnopenedBoxKey, static_cast<int>(type));
    // An award left from an earlier box would otherwise be taken by SettleUnopenedBox as the one
    // shown for this box.
    Store().DeleteKey(kUnopenedAwardKey);
    return Commit("the box bought");
}

int OfferwallSDK::GetGoodsAward(const std::vector<Goods>& list) const
{
    int r = drawPoint ? drawPoint() : engine::Random::Range(0, kDrawTop + 1);
    for (const Goods& row : list) {
        // The first row whose probabilityUp reaches the draw wins, so rows must stand in rising
        // order: a draw of 51 passes a row ending at 50 and takes the next one ending at 99. A
        // list that ends below the draw pays 0.
        if (row.probabilityUp >= r) {
            if (row.maxAward <= row.minAward)
                return row.minAward;
            // The integer Range leaves out its upper bound, as the 0 to 100 draw above relies on,
            // so maxAward itself is not drawn. Equal bounds would be an empty range, hence the
            // early return.
            return engine::Random::Range(row.minAward, row.maxAward);
        }
    }
    return 0;
}

std::optional<BoxType> OfferwallSDK::UnopenedBox() const
{
    if (!Store().HasKey(kUnopenedBoxKey))
        return std::nullopt;
    auto type = static_cast<BoxType>(Store().GetInt(kUnopenedBoxKey, static_cast<int>(BoxType::None)));
    if (!IsBox(type))
        return std::nullopt;
    return type;
}

std::optional<int> OfferwallSDK::UnopenedAward() const
{
    if (!Store().HasKey(kUnopenedAwardKey))
        return std::nullopt;
    return ReadInt(kUnopenedAwardKey);
}

bool OfferwallSDK::ShowAward(int award)
{
    // With no box recorded there is no award to remember, which counts as success and writes
    // nothing.
    if (!UnopenedBox())
        return true;
    Store().SetInt(kUnopenedAwardKey, award);
    return Commit("the award shown");
}

bool OfferwallSDK::CollectAward(int award)
{
    // The clamp keeps a negative award from taking the coins below 0 and a large one from passing
    // the 32-bit limit. The box keys go in the same commit as the coins, so a box cannot be paid
    // and still be waiting.
    int64_t total = std::clamp<int64_t>(
        static_cast<int64_t>(TotalPlatformCoin()) + award, 0, std::numeric_limits<int32_t>::max());
    Store().SetInt(kTotalPlatformCoinKey, total);
    Store().DeleteKey(kUnopenedBoxKey);
    Store().DeleteKey(kUnopenedAwardKey);
    return Commit("the award collected");
}

bool OfferwallSDK::ForfeitBox()
{
    if (!Store().HasKey(kUnopenedBoxKey) && !Store().HasKey(kUnopenedAwardKey))
        return true;
    Store().DeleteKey(kUnopenedBoxKey);
    Store().DeleteKey(kUnopenedAwardKey);
    return Commit("the box left unopened");
}

int OfferwallSDK::SettleUnopenedBox()
{
    std::optional<BoxType> box = UnopenedBox();
    if (!box) {
        // A stray award or a box of no known kind pays nothing.
        ForfeitBox();
        return 0;
    }
    std::optional<int> shown = UnopenedAward();
    // An award already shown is paid as it was, without a new draw. GoodsOf cannot return null
    // here, because UnopenedBox only returns the three known kinds.
    int award = shown ? *shown : GetGoodsAward(*GoodsOf(*box));
    engine::Log::Info("OfferwallSDK: a box of kind {} was left unopened; its award of {} is paid now",
        static_cast<int>(*box), award);
    return CollectAward(award) ? award : 0;
}
