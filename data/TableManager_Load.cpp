/*
 * Reads the seven data tables from JSON and refuses content that the draws, the wheel or the shop
 * could not work with. LoadTables calls a read function for each table, which parses the text
 * through a TableReader, maps the objects onto records by a member list and applies the table's
 * own checks. A complaint travels up as a thrown TableProblem, and LoadTables turns it into the
 * returned message. The TableManager receives the tables only after the last one has passed.
 */
#include "data/Prize.h"
#include "data/PrizeCounter.h"
#include "data/TableManager.h"
#include "engine/text/Json.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <set>
#include <span>
#include <utility>
#include <variant>

namespace {

using Json = nlohmann::json;

// The cash balance is a 32-bit count of cents, so a last row at this threshold serves every balance.
constexpr int kHighestCash = std::numeric_limits<int32_t>::max();
// A minimum: a table with more segments is accepted.
constexpr size_t kWheelSegments = 12;
// Both the required length of each "rate" list and the highest multiplier used in the payout
// limit.
constexpr size_t kMultipliers = 5;
// The art has three card backs and three table backgrounds.
constexpr size_t kShopLooks = 3;

// Thrown by TableReader::Fail and caught in LoadTables. It does not derive from std::exception, so
// it needs a catch clause of its own.
struct TableProblem {
    std::string message;
};

// Reads one table and names the table and the row in every complaint.
class TableReader {
public:
    explicit TableReader(std::string_view name)
        : name(name)
    {
    }

    // Being noreturn lets callers use a value right after the failed test, and lets Parse end in a
    // catch block without returning anything.
    [[noreturn]] void Fail(std::string_view problem) const
    {
        throw TableProblem { fmt::format("Data table \"{}\": {}", name, problem) };
    }
    // Takes the index counted from 0 and reports it counted from 1, so index 0 appears as "row 1".
    // Callers must not add the 1 themselves.
    [[noreturn]] void Fail(size_t row, std::string_view problem) const
    {
        Fail(fmt::format("row {}: {}", row + 1, problem));
    }

    Json Parse() const
    {
        auto text = TableManager::JsonRead(name);
        if (!text)
            Fail(fmt::format("is missing or empty (resource \"Solitaire/Table/{}\")", name));
        // Runs before the real parse, so a fault found here is reported in its own words. Its byte
        // offset gets 1 added for the message.
        if (auto fault = engine::Json::FindShapeFault(*text))
            Fail(fmt::format("is not valid JSON (at byte {}): {}", fault->byte + 1, fault->detail));
        try {
            return Json::parse(*text);
        } catch (const Json::parse_error& error) {
            // The library already counts this byte position from 1, so nothing is added here.
            Fail(fmt::format("is not valid JSON (at byte {}): {}", error.byte, error.what()));
        } catch (const Json::out_of_range& error) {
            // A number no double can hold ("1e999") is refused while the text is parsed.
            std::string_view what = error.what();
            // Cuts the library's bracketed exception tag off the front of the message. When there
            // is no tag, the text stays whole.
            if (size_t tag = what.find("] "); tag != std::string_view::npos)
                what.remove_prefix(tag + 2);
            Fail(fmt::format("is not valid JSON: {}", what));
        }
    }

    // The rows are read where they lie in the parsed table, never copied.
    const Json& Rows(const Json& json) const
    {
        if (!json.is_array())
            Fail("must be a JSON array of objects");
        // An empty array must stop here, because ReadCollectList calls back() on the finished list
        // without testing it.
        if (json.empty())
            Fail("has no rows");
        for (size_t i = 0; i < json.size(); ++i) {
            if (!json[i].is_object())
                Fail(i, "must be a JSON object");
        }
        return json;
    }

    // A misspelt member would silently read as 0, so only the record's own members are allowed.
    void OnlyMembers(
        const Json& object, std::span<const std::string_view> members, std::string_view where) const
    {
        for (const auto& item : object.items()) {
            if (std::find(members.begin(), members.end(), item.key()) == members.end())
                Fail(fmt::format("{}unknown member \"{}\"", where, item.key()));
        }
    }

    // An absent member gives 0 without being tested against min, so a table whose member is
    // required has to refuse 0 in its own checks. A member that is present but null is refused as
    // not being a whole number.
    int Int(const Json& object, const char* member, std::string_view where, int min = 0) const
    {
        auto it = object.find(member);
        if (it == object.end())
            return 0;
        return WholeNumber(*it, member, where, min);
    }

    // The default min of 0 keeps negative weights, rewards and prices out of the tables. Only a
    // member list entry with its own min can allow less.
    int WholeNumber(const Json& number, const char* member, std::string_view where, int min = 0) const
    {
        if (!number.is_number_integer())
            Fail(fmt::format("{}\"{}\" must be a whole number", where, member));
        // A value above the signed 64-bit range is capped instead of converted. Otherwise
        // 18446744073709551615 would turn into -1, which a member with a min of -1 would accept.
        int64_t value = number.is_number_unsigned() && number.get<uint64_t>() > uint64_t(INT64_MAX)
            ? INT64_MAX
            : number.get<int64_t>();
        // Compared at 64 bits, so the cast below cannot lose anything.
        if (value < min || value > std::numeric_limits<int32_t>::max())
            Fail(fmt::format("{}\"{}\" is {}, it must be from {} to {}", where, member, value, min,
                std::numeric_limits<int32_t>::max()));
        return static_cast<int>(value);
    }

    // An absent member gives an empty text. Whether that is acceptable is left to the checks of
    // each table.
    std::string Text(const Json& object, const char* member, std::string_view where) const
    {
        auto it = object.find(member);
        if (it == object.end())
            return {};
        if (!it->is_string())
            Fail(fmt::format("{}\"{}\" must be a text", where, member));
        return it->get<std::string>();
    }

    std::vector<int> IntList(const Json& object, const char* member, std::string_view where) const
    {
        auto it = object.find(member);
        if (it == object.end())
            return {};
        if (!it->is_array())
            Fail(fmt::format("{}\"{}\" must be a list of whole numbers", where, member));
        // Each item passes the same range test as a single number, and its position joins the
        // message, as in: row 3: item 2 of "rate" must be a whole number.
        std::vector<int> values;
        for (size_t i = 0; i < it->size(); ++i)
            values.push_back(WholeNumber((*it)[i], member, fmt::format("{}item {} of ", where, i + 1)));
        return values;
    }

    // A copy of the name, so the reader does not depend on the lifetime of the text it was built
    // from.
    std::string name;
};

// Where each member of a table's records goes. A member with no field is one the game computes
// (the weight regions): a table may carry it, and it is not read.
template <class Record> struct Member {
    const char* name;
    // The pointer type held here selects the read method in ReadRecord, so a field of a new type
    // needs both another alternative here and another branch there.
    std::variant<std::monostate, int Record::*, std::string Record::*, std::vector<int> Record::*> field {};
    // Used for int fields only; texts and lists ignore it.
    int min = 0;
};

// Maps one object onto its record by member name, in the order the members are listed.
template <class Record, size_t N>
Record ReadRecord(
    const TableReader& reader, const Json& object, std::string_view at, const Member<Record> (&members)[N])
{
    // Members without a field are included, so a table carrying a computed region is not refused
    // for an unknown member.
    std::vector<std::string_view> names;
    for (const Member<Record>& member : members)
        names.push_back(member.name);
    reader.OnlyMembers(object, names, at);
    Record record;
    for (const Member<Record>& member : members) {
        // An entry without a field matches none of the branches, and the record keeps its default
        // there. For the others the pointer to member says which field of this record receives the
        // value.
        if (auto number = std::get_if<int Record::*>(&member.field))
            record.*(*number) = reader.Int(object, member.name, at, member.min);
        else if (auto text = std::get_if<std::string Record::*>(&member.field))
            record.*(*text) = reader.Text(object, member.name, at);
        else if (auto list = std::get_if<std::vector<int> Record::*>(&member.field))
            record.*(*list) = reader.IntList(object, member.name, at);
    }
    return record;
}

// Every row mapped onto its record, then handed with its index and the rows before it to the
// table's own checks.
template <class Record, size_t N, class Check>
std::vector<Record> ReadRows(
    const TableReader& reader, const Json& rows, const Member<Record> (&members)[N], Check check)
{
    std::vector<Record> list;
    for (size_t i = 0; i < rows.size(); ++i) {
        Record record = ReadRecord(reader, rows[i], fmt::format("row {}: ", i + 1), members);
        // The check runs before the row is appended, so the list it sees ends with the previous
        // row. It gets the record itself and may complete it, as the wheel's check does when it
        // sets the kind.
        check(i, record, std::as_const(list));
        list.push_back(std::move(record));
    }
    return list;
}

// This table is a single object, not a list of rows, so its messages carry no row number.
ThresholdData ReadThreshold()
{
    TableReader reader("ThresholdData");
    Json json = reader.Parse();
    if (!json.is_object())
        reader.Fail("must be one JSON object");
    reader.OnlyMembers(json, std::array<std::string_view, 3> { "gold", "cash", "amazon" }, "");
    // The values are placed by position, so their order must match the declaration order in
    // ThresholdData.
    ThresholdData data { reader.Int(json, "gold", ""), reader.Int(json, "cash", ""),
        reader.Int(json, "amazon", "") };
    // This also catches an absent member, which has been read as 0. The balance tests use "at
    // least", so with a limit of 0 an empty wallet would already count as full.
    for (auto [member, value] : { std::pair { "gold", data.gold }, std::pair { "cash", data.cash },
             std::pair { "amazon", data.amazon } }) {
        if (value <= 0)
            reader.Fail(fmt::format("\"{}\" must be above 0, or that reward would leave every draw", member));
    }
    return data;
}

using Collect = Member<CollectData>;
// A member missing from this list makes every table that carries it fail as unknown, so a new
// field of the record has to be added here too.
const Collect kCollectMembers[] = { { "threshold", &CollectData::threshold },
    { "goldRewardMin", &CollectData::goldRewardMin }, { "goldRewardMax", &CollectData::goldRewardMax },
    { "cashRewardMin", &CollectData::cashRewardMin }, { "cashRewardMax", &CollectData::cashRewardMax },
    { "amazonReward", &CollectData::amazonReward }, { "keysReward", &CollectData::keysReward },
    { "goldWeight", &CollectData::goldWeight }, { "cashWeight", &CollectData::cashWeight },
    { "amazonWeight", &CollectData::amazonWeight }, { "keysWeight", &CollectData::keysWeight },
    { "goldWeightRegion" }, { "cashWeightRegion" }, { "amazonWeightRegion" }, { "keysWeightRegion" } };

std::vector<CollectData> ReadCollectList()
{
    TableReader reader("CollectList");
    Json table = reader.Parse();
    auto list = ReadRows(reader, reader.Rows(table), kCollectMembers,
        [&](size_t i, const CollectData& data, const std::vector<CollectData>& before) {
            // Equal thresholds are refused as well: 100, 200, 200 fails at row 3.
            if (i > 0 && data.threshold <= before.back().threshold)
                reader.Fail(i, "\"threshold\" must be greater than the row before (rows ascend by cash)");
            // Added at 64 bits, since four valid weights can exceed an int together. The limit
            // below also keeps the running sums in ResetWeight from overflowing.
            int64_t total = int64_t(data.goldWeight) + data.cashWeight + data.amazonWeight + data.keysWeight;
            if (total > std::numeric_limits<int32_t>::max())
                reader.Fail(i, "the weights add up to more than 2147483647");
            // The draw picks from 1 to the total minus one, so a total below 2 draws nothing.
            if (total < 2)
                reader.Fail(i, "the four weights must add up to at least 2");
            // A reward is checked only where its weight is above 0, so a row that does not offer
            // gold may leave both gold limits out. Equal limits are allowed and describe a fixed
            // amount.
            if (data.goldWeight > 0 && (data.goldRewardMin <= 0 || data.goldRewardMax < data.goldRewardMin))
                reader.Fail(
                    i, "a gold reward needs \"goldRewardMin\" above 0 and \"goldRewardMax\" not below it");
            if (data.cashWeight > 0 && (data.cashRewardMin <= 0 || data.cashRewardMax < data.cashRewardMin))
                reader.Fail(
                    i, "a cash reward needs \"cashRewardMin\" above 0 and \"cashRewardMax\" not below it");
            if (data.amazonWeight > 0 && data.amazonReward <= 0)
                reader.Fail(i, "a token reward needs \"amazonReward\" above 0");
            if (data.keysWeight > 0 && data.keysReward <= 0)
                reader.Fail(i, "a key reward needs \"keysReward\" above 0");
        });
    // Int admits nothing higher than this value, so the test really asks for equality. As the rows
    // ascend, only the last one can hold it.
    if (list.back().threshold < kHighestCash)
        reader.Fail(list.size() - 1,
            fmt::format("the last row's \"threshold\" must be {} so that every cash balance has a row",
                kHighestCash));
    return list;
}

// The threshold adjustments find wheel segments by id: gold 1 and 5, tokens 2 and 6, cash 3 and 7,
// keys 4 and 8.
bool IdFitsType(int id, PrizeKind kind)
{
    // With a first id of 1 the fitting ids are 1 and 5. A kind without a first id must stay
    // outside 1 to 8, because ClearWheel goes by id alone and would zero the weight of an empty
    // segment that had id 5 once gold reached its limit.
    if (int first = Prize::FirstIdOf(kind); first > 0)
        return id == first || id == first + 4;
    return id < 1 || id > 8;
}

using Segment = Member<WheelRewardData>;
const Segment kSegmentMembers[] = { { "id", &WheelRewardData::id }, { "type", &WheelRewardData::type },
    { "weight", &WheelRewardData::weight }, { "reward", &WheelRewardData::reward },
    { "threshold", &WheelRewardData::threshold }, { "rate", &WheelRewardData::rate }, { "region" } };

// Besides mapping the rows, this settles each segment's kind and limits its reward so that the
// largest payout fits 32 bits. A reward of 214748364 becomes 2147483640 when multiplied by 5 and
// doubled, which passes; 214748365 becomes 2147483650 and is refused.
std::vector<WheelRewardData> ReadWheelRewardList()
{
    TableReader reader("WheelRewardList");
    Json table = reader.Parse();
    // Refers into the parsed table, which therefore has to stay alive until the rows have been
    // read.
    const Json& rows = reader.Rows(table);
    if (rows.size() < kWheelSegments)
        reader.Fail(fmt::format("has {} segments, the wheel needs at least {}", rows.size(), kWheelSegments));
    int64_t total = 0;
    auto list = ReadRows(reader, rows, kSegmentMembers, [&](size_t i, WheelRewardData& data, const auto&) {
        // The kind is read here once; nothing later looks at the text again.
        std::string name = data.type;
        // On failure the record stays unchanged, and the copied name supplies the message.
        if (!data.SetType(name))
            reader.Fail(
                i, fmt::format("\"type\" is \"{}\", it must be gold, amazon, cash, keys or empty", name));
        // Must follow SetType, as the kind still has its default before that.
        if (!IdFitsType(data.id, data.kind))
            reader.Fail(i,
                fmt::format("\"id\" {} does not fit type \"{}\" (gold 1/5, amazon 2/6, cash 3/7, keys 4/8, "
                            "empty any other id)",
                    data.id, data.type));
        // An empty segment pays nothing, so it may leave its reward at 0.
        if (data.kind != PrizeKind::Empty && data.reward <= 0)
            reader.Fail(i, fmt::format("a \"{}\" segment must pay a \"reward\" above 0", data.type));
        // The reel multiplies the reward by up to 5 and a video doubles that; the payout is a 32-bit count.
        if (int64_t(data.reward) * kMultipliers * 2 > std::numeric_limits<int32_t>::max())
            reader.Fail(i,
                fmt::format(
                    "\"reward\" {} is too large: paid times 5 and doubled it must stay within 2147483647",
                    data.reward));
        // An absent "rate" arrives as an empty list and is refused here.
        if (data.rate.size() != kMultipliers)
            reader.Fail(i, fmt::format("\"rate\" must hold {} multiplier weights", kMultipliers));
        // Negative weights were already refused while reading, so the sum is 0 only when every
        // weight is 0.
        int64_t rateTotal = 0;
        for (int w : data.rate)
            rateTotal += w;
        if (rateTotal <= 0)
            reader.Fail(i, "the \"rate\" weights must not all be 0");
        total += data.weight;
    });
    // The upper limit keeps the running region sum in ResetWeight within an int.
    if (total <= 0 || total > std::numeric_limits<int32_t>::max())
        reader.Fail("the segment weights must add up to between 1 and 2147483647");
    return list;
}

using Piece = Member<PiecesItem>;
// The -1 lowers the minimum for "first" alone, as that member uses -1 as a marker.
const Piece kPieceMembers[] = { { "type", &PiecesItem::type }, { "weight", &PiecesItem::weight },
    { "num", &PiecesItem::num }, { "threshold", &PiecesItem::threshold }, { "first", &PiecesItem::first, -1 },
    { "max", &PiecesItem::max }, { "region" } };

std::vector<PiecesItem> ReadPiecesList()
{
    TableReader reader("PiecesList");
    Json table = reader.Parse();
    int64_t total = 0;
    auto list = ReadRows(
        reader, reader.Rows(table), kPieceMembers, [&](size_t i, const PiecesItem& item, const auto&) {
            if (!PrizeCounter::Find(item.type))
                reader.Fail(i, fmt::format("\"type\" \"{}\" is not a prize type", item.type));
            if (item.num <= 0)
                reader.Fail(i, "\"num\" must be above 0");
            // An absent "first" reads as 0 and is refused too, so each row must state it. Values
            // below -1 have already failed the range test.
            if (item.first == 0)
                reader.Fail(i, "\"first\" must be above 0, or -1 to pay \"num\" always");
            // Keeps real limits apart from the -1 that GetPiecesMax returns for a type without a
            // row.
            if (item.max <= 0)
                reader.Fail(i, "\"max\" must be above 0");
            total += item.weight;
        });
    // The row check proves that each type is known; this loop proves the reverse, that each known
    // type has a row. Several rows of one type are allowed.
    for (const PrizeCounter& counter : PrizeCounter::All()) {
        if (std::none_of(
                list.begin(), list.end(), [&](const PiecesItem& p) { return p.type == counter.type; }))
            reader.Fail(fmt::format("has no row for prize type \"{}\"", counter.type));
    }
    // The draw picks from 1 to the total minus one.
    if (total < 2 || total > std::numeric_limits<int32_t>::max())
        reader.Fail("the weights must add up to between 2 and 2147483647");
    return list;
}

// Selects the rules in ReadShopList: Goods rows sell a number of hints, undos or gold, while Look
// rows each stand for one card back or table background.
enum class ShopKind { Goods, Look };

using Shop = Member<ShopDataItem>;
const Shop kShopMembers[] = { { "id", &ShopDataItem::id }, { "image", &ShopDataItem::image },
    { "smallImage", &ShopDataItem::smallImage }, { "goods", &ShopDataItem::goods },
    { "goodsNum", &ShopDataItem::goodsNum }, { "title", &ShopDataItem::title },
    { "priceType", &ShopDataItem::priceType }, { "price", &ShopDataItem::price } };

// All shop tables share one member list, and the kind decides which rules apply. A Look row may
// leave out "goodsNum", which is not checked there.
std::vector<ShopDataItem> ReadShopList(std::string_view name, ShopKind kind)
{
    TableReader reader(name);
    Json table = reader.Parse();
    const Json& rows = reader.Rows(table);
    if (kind == ShopKind::Look && rows.size() != kShopLooks)
        reader.Fail(fmt::format("has {} rows, the art has exactly {}", rows.size(), kShopLooks));
    // Declared outside the check so that it remembers identifiers from row to row. Only Look rows
    // fill it; goods may repeat, for instance to sell two sizes of the same item.
    std::set<std::string> identifiers;
    return ReadRows(reader, rows, kShopMembers, [&](size_t i, const ShopDataItem& item, const auto&) {
        if (item.image.empty() || item.smallImage.empty())
            reader.Fail(i, "\"image\" and \"smallImage\" must name pictures");
        if (kind == ShopKind::Goods) {
            if (item.goods != "pointHint" && item.goods != "undo" && item.goods != "gold")
                reader.Fail(
                    i, fmt::format("\"goods\" is \"{}\", it must be pointHint, undo or gold", item.goods));
            if (item.goodsNum <= 0)
                reader.Fail(i, "\"goodsNum\" must be above 0");
            // A price type of 2, the video, is accepted for looks but not for goods.
            if (item.priceType != 1 && item.priceType != 3 && item.priceType != 4)
                reader.Fail(i, "\"priceType\" must be 1 (gold), 3 (tokens) or 4 (cash)");
        } else {
            if (i == 0 && item.goods != "1")
                reader.Fail(i, "the first row's \"goods\" must be \"1\", the look every player owns");
            // insert reports false for an identifier already present, which exposes the duplicate.
            // The empty test comes first, so an empty text is never inserted.
            if (item.goods.empty() || !identifiers.insert(item.goods).second)
                reader.Fail(i, "\"goods\" must be a non-empty identifier used by no other row");
            if (item.priceType < 1 || item.priceType > 4)
                reader.Fail(i, "\"priceType\" must be 1 (gold), 2 (video), 3 (tokens) or 4 (cash)");
        }
    });
}

} // namespace

// The tables are read in a fixed order and the first problem ends the loading, so a message names
// one problem even when several tables are broken.
std::optional<std::string> TableManager::LoadTables()
{
    try {
        // Everything goes into locals first. If the last table fails, the members still hold what
        // they held before the call.
        ThresholdData readThreshold = ReadThreshold();
        auto readCollect = ReadCollectList();
        auto readWheel = ReadWheelRewardList();
        auto readPieces = ReadPiecesList();
        auto readGoods = ReadShopList("ShopGoodsBox", ShopKind::Goods);
        auto readCards = ReadShopList("ShopCardBox", ShopKind::Look);
        auto readThemes = ReadShopList("ShopThemeBox", ShopKind::Look);
        // Reached only when all seven tables have passed, so the members change together.
        threshold = readThreshold;
        collectList = std::move(readCollect);
        wheelRewardList = std::move(readWheel);
        piecesList = std::move(readPieces);
        shopGoodsBox = std::move(readGoods);
        shopCardBox = std::move(readCards);
        shopThemeBox = std::move(readThemes);
        return std::nullopt;
    } catch (const TableProblem& problem) {
        // The message already names the table, so it is returned as it is.
        return problem.message;
    } catch (const Json::exception& error) {
        // Covers library errors that Parse does not translate itself; these carry no table name.
        return fmt::format("Data tables could not be read: {}", error.what());
    }
}
