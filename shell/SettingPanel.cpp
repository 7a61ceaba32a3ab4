/*
 * Carries out the presses on the settings panel by passing the work on: deals go to the table,
 * shop and text pages to the UI manager, music and sound to the save data and the audio service.
 * The marks are read from the stored settings each time the panel is enabled, and a switch then
 * updates its own mark as it flips. The feedback mail is built in steps: Fill puts device values
 * into a template, MyEscapeURL encodes the result, and OpenLink opens the finished link or shows a
 * tip.
 */
#include "shell/SettingPanel.h"

#include "data/GameSettings.h"
#include "data/SaveManager.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "shell/AudioManager.h"
#include "shell/UIManager.h"
#include "table/CardController.h"
#include "table/WinnableDeals.h"

using namespace engine;

namespace {

void AskTableToRestart(CardController* table)
{
    if (table) {
        table->f_RestartThisDeal();
        return;
    }
    Log::Warn("SettingPanel: the table cannot restart its deal in this build");
}

void AskTableForNewDeal(CardController* table)
{
    if (table) {
        table->f_PausePanel_NewDeal();
        return;
    }
    // Without a table, loading the active scene again stands in for a new deal.
    auto& scenes = Engine::Current().Scenes();
    scenes.LoadScene(scenes.GetActiveScene().Name());
}

// Fills {0}, {1}... with the values in order.
std::string Fill(std::string_view format, const std::vector<std::string>& values)
{
    // A placeholder is a position in values: with "a" and "b", "{1}-{0}" gives "b-a", while "{2}"
    // is past the end and is copied as it stands. The text between the braces must start with a
    // number, because stoul throws otherwise.
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            size_t close = format.find('}', i);
            if (close != std::string_view::npos) {
                size_t index = std::stoul(std::string(format.substr(i + 1, close - i - 1)));
                if (index < values.size()) {
                    out += values[index];
                    // Jumps to the closing brace; the loop's own ++i then steps past it.
                    i = close;
                    continue;
                }
            }
        }
        out += format[i];
    }
    return out;
}

} // namespace

void SettingPanel::OnEnable()
{
    if (musicOnMark)
        musicOnMark->SetActive(SaveManager::MusicOn());
    if (soundOnMark)
        soundOnMark->SetActive(SaveManager::SoundOn());
    if (winnableDealsOnMark)
        winnableDealsOnMark->SetActive(WinnableDeals::Of(Engine::Current()).IsOn());
}

void SettingPanel::OnCloseBtn()
{
    gameObject().SetActive(false);
}

void SettingPanel::OnOpenCashOut()
{
    gameObject().SetActive(false);
}

void SettingPanel::OnRestartThisDeal()
{
    AskTableToRestart(CardController::instance.get());
}

void SettingPanel::OnNewDeal()
{
    AskTableForNewDeal(CardController::instance.get());
}

void SettingPanel::OnStoreBtn()
{
    gameObject().SetActive(false);
    if (UIManager::Instance)
        UIManager::Instance->OpenShopGoodsPanel();
}

void SettingPanel::OnThemeBtn()
{
    gameObject().SetActive(false);
    if (UIManager::Instance)
        UIManager::Instance->OpenShopCardPanel();
}

void SettingPanel::OnContactusBtn()
{
    gameObject().SetActive(false);
    SendEmail();
}

void SettingPanel::OnTermsBtn()
{
    gameObject().SetActive(false);
    if (UIManager::Instance)
        UIManager::Instance->OpenPrivacyFullPanel();
}

void SettingPanel::OnPrivacyBtn()
{
    gameObject().SetActive(false);
    if (UIManager::Instance)
        UIManager::Instance->OpenPrivacyFullPanel();
}

void SettingPanel::OnMusicBtn()
{
    bool on = !SaveManager::MusicOn();
    SaveManager::MusicOn(on);
    if (musicOnMark)
        musicOnMark->SetActive(on);
    // The audio service gets the inverse of the switch, so turning music on passes false;
    // OnSoundBtn does the same.
    if (AudioManager::Instance)
        AudioManager::Instance->SetMusicState(!on);
}

void SettingPanel::OnSoundBtn()
{
    bool on = !SaveManager::SoundOn();
    SaveManager::SoundOn(on);
    if (soundOnMark)
        soundOnMark->SetActive(on);
    if (AudioManager::Instance)
        AudioManager::Instance->SetSoundState(!on);
}

void SettingPanel::OnStatisticsBtn()
{
    if (openStatistics)
        openStatistics();
}

void SettingPanel::OnWinnableDealsBtn()
{
    WinnableDeals& deals = WinnableDeals::Of(Engine::Current());
    deals.SetOn(!deals.IsOn());
    // The mark shows what the setting holds after SetOn, read back rather than assumed.
    if (winnableDealsOnMark)
        winnableDealsOnMark->SetActive(deals.IsOn());
}

std::string SettingPanel::FeedbackMailLink()
{
    std::string model;
    std::string version;
    if (auto* application = Engine::Current().GetSystem<Application>()) {
        model = application->DeviceModel();
        version = application->Version();
    }
    std::string subject = MyEscapeURL(std::string("ID ") + "");
    static constexpr std::string_view kBody
        = "\n\n----------------------------------\nID:{0}\nUUID:{4}\nADID:{5}\n"
          "SPID:{6}-{7}-{8}-{9}-{10}\nVersion:{3}\nModel:{1}({2})\n"
          "----------------------------------\n";
    // The list order is tied to the template's numbers: model is value 1 and version is value 3,
    // so inserting a value shifts all later ones. Encoding comes after filling, so that a space or
    // & in a model name is encoded too.
    std::string body = MyEscapeURL(Fill(kBody, { "", model, "0", version, "", "", "0", "0", "0", "0", "0" }));
    return "mailto:" + GameSettings::FeedbackAddress() + "?subject=" + subject + "&body=" + body;
}

void SettingPanel::SendEmail()
{
    if (GameSettings::FeedbackAddress().empty()) {
        Log::Warn("SettingPanel: no feedback address is configured, so no mail is opened");
        return;
    }
    OpenLink(FeedbackMailLink(), std::string(kMailFailedTip));
}

void SettingPanel::OpenLink(const std::string& url, const std::string& failureTip)
{
    // The tip text is copied into the lambda, so the callback does not depend on the caller's
    // string if it runs after this method has returned.
    auto showTip = [failureTip] {
        if (UIManager::Instance)
            UIManager::Instance->OpenTipPanel(failureTip, true);
    };
    auto* application = Engine::Current().GetSystem<Application>();
    if (!application || !application->OpenURL(url, showTip))
        showTip();
}

std::string SettingPanel::MyEscapeURL(std::string_view url)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    // Bytes are read as unsigned so that c >> 4 stays within 0 to 15 for non-ASCII text, which
    // gets one %XX per byte. A newline, value 10, gives %0A.
    for (unsigned char c : url) {
        bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
            || c == '_' || c == '.' || c == '*' || c == '!' || c == '(' || c == ')';
        if (safe) {
            escaped += static_cast<char>(c);
        } else if (c == ' ') {
            escaped += '+';
        } else {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 15];
        }
    }
    std::string out;
    // A + here can only stand for a space, because a literal + already became %2B above: "a b+c"
    // turns into "a+b%2Bc" and then "a%20b%2Bc".
    for (char c : escaped) {
        if (c == '+')
            out += "%20";
        else
            out += c;
    }
    return out;
}
