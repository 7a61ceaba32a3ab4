#pragma once

#include "data/RewardItem.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The one typed door to the player's persistent store. Every property is one key; a getter reads
// the store (nothing is cached) and a setter applies its write rule, writes, flushes durably and
// only then raises its event, so a handler that reads the store sees the new value on disk.
// Getter and setter share the property's name: SaveManager::Gold() reads, SaveManager::Gold(v) writes.
class SaveManager {
public:
    SaveManager() = delete;

    // Gathers the writes made through this class while it lives into one durable commit, so that a
    // purchase's payment and its goods, or a key spent and the prize it opens, are stored together or
    // not at all; the events those writes raise wait for the commit. One begun inside another joins it.
    class Transaction {
    public:
        // Who tells the player when the disk refuses the commit: the store's own notice, or the
        // caller, which says what was not done.
        enum class Refusal { Notice, CallerTells };

        explicit Transaction(Refusal refusal = Refusal::Notice);
        // Commits what was written, unless Commit already did.
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        // The outermost transaction flushes everything written since it began and answers whether
        // the disk took it; when it did not, none of it is stored. An inner one answers true and
        // leaves the verdict to the outermost (Then hears it).
        bool Commit();

    private:
        bool done = false;
        bool saved = true;
    };
    // Calls done(saved) once the writes made so far are settled: when the outermost open transaction
    // commits, or at once with the last write's verdict when none is open.
    static void Then(std::function<void(bool saved)> done);

    [[nodiscard]] static std::string OpenThemeList();
    static void OpenThemeList(std::string_view value);
    [[nodiscard]] static std::string OpenCardList();
    static void OpenCardList(std::string_view value);
    [[nodiscard]] static int HeldUndoTimes();
    static void HeldUndoTimes(int value);
    [[nodiscard]] static int HeldPointHintTimes();
    static void HeldPointHintTimes(int value);
    [[nodiscard]] static std::string EverydayTask();
    static void EverydayTask(std::string_view value);
    [[nodiscard]] static int FirstResult();
    static void FirstResult(int value);
    [[nodiscard]] static std::string Giveaways7Day();
    static void Giveaways7Day(std::string_view value);
    [[nodiscard]] static int HP();
    static void HP(int value);
    [[nodiscard]] static int Touch_Ballute();
    static void Touch_Ballute(int value);
    [[nodiscard]] static int Pieces_Sonytv();
    static void Pieces_Sonytv(int value);
    [[nodiscard]] static int Pieces_Macbook();
    static void Pieces_Macbook(int value);
    [[nodiscard]] static int Pieces_Lv();
    static void Pieces_Lv(int value);
    [[nodiscard]] static int Pieces_Samsung();
    static void Pieces_Samsung(int value);
    [[nodiscard]] static int Pieces_Applepad();
    static void Pieces_Applepad(int value);
    [[nodiscard]] static int Pieces_Dyson();
    static void Pieces_Dyson(int value);
    [[nodiscard]] static int Pieces_Switch();
    static void Pieces_Switch(int value);
    [[nodiscard]] static int Pieces_Philips();
    static void Pieces_Philips(int value);
    [[nodiscard]] static int Pieces_Gbp100ml();
    static void Pieces_Gbp100ml(int value);
    [[nodiscard]] static int Pieces_Rouge();
    static void Pieces_Rouge(int value);
    [[nodiscard]] static int LastDay();
    static void LastDay(int value);
    [[nodiscard]] static int TotalDay();
    static void TotalDay(int value);
    [[nodiscard]] static int TotalScore();
    static void TotalScore(int value);
    [[nodiscard]] static int TotalVideoAd();
    static void TotalVideoAd(int value);
    [[nodiscard]] static int FiveStar();
    static void FiveStar(int value);
    [[nodiscard]] static int Keys();
    static void Keys(int value);
    [[nodiscard]] static int Gold();
    static void Gold(int value);
    [[nodiscard]] static int Cash();
    static void Cash(int value);
    [[nodiscard]] static int FirstCash();
    static void FirstCash(int value);
    [[nodiscard]] static bool MusicOn();
    static void MusicOn(bool value);
    [[nodiscard]] static bool SoundOn();
    static void SoundOn(bool value);
    [[nodiscard]] static bool PackB();
    static void PackB(bool value);
    [[nodiscard]] static int TotalPlayTimes();
    static void TotalPlayTimes(int value);
    [[nodiscard]] static int GetAmazonTimes();
    static void GetAmazonTimes(int value);
    // The best game report as JSON; an absent or empty value reads as the all-zero report.
    [[nodiscard]] static std::string BestReport();
    static void BestReport(std::string_view value);
    [[nodiscard]] static int Guide();
    static void Guide(int value);
    [[nodiscard]] static int Privacy();
    static void Privacy(int value);
    // 1 while the free automatic finish is unused; any write spends it.
    [[nodiscard]] static int GetAutoComplete();
    static void GetAutoComplete(int value);

    [[nodiscard]] static bool Get_Save_PackB();
    // Switches the B package mode on for good; nothing switches it off.
    static void Set_Save_isPackB();
    // The app calls this once at start-up with the configuration's "packB" setting: true switches
    // the B package mode on (and it stays on); false leaves the stored mode as it is.
    static void ApplyPackBSetting(bool packB);

    // Rewards won and not yet in the wallet, as RewardLedger writes them; empty when there are none.
    [[nodiscard]] static std::string PendingCredits();
    static void PendingCredits(std::string_view value);
    // Adds num to the balance of type, clamped to what the game can hold; false for a type that
    // is no balance. Inside a transaction it is stored with the transaction.
    static bool AddToBalance(TYPE type, int32_t num);
    // Whether the last write through this class reached the disk.
    [[nodiscard]] static bool LastWriteSaved();

    // A message for the player about the saved game (it could not be saved, it was damaged), or
    // nothing; each message is handed out once.
    [[nodiscard]] static std::optional<std::string> TakeStoreNotice();
    // Start-up found the saved game damaged and kept it aside under keptAs.
    static void ReportDamagedStore(const std::filesystem::path& keptAs);
    static void ResetNoticesForTests();

    static constexpr std::string_view kEmptyBestReport = R"({"stepTime":0,"stepNumber":0,"stepScore":0})";
};
