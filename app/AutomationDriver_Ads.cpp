/*
 * Turns two automation commands into calls on the simulated advert SDK: one changes how its
 * adverts behave, the other credits the offerwall. Both take the SDK through Sdk() only once the
 * presence or kind of their fields has been tested. The helpers report a bad field by throwing,
 * which leaves the handler before it reaches the SDK's setter or credit call.
 */
#include "ads/AdsSettings.h"
#include "app/AutomationDriver.h"
#include "engine/core/Engine.h"
#include "platform/SimulatedAdSdk.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace app {

using nlohmann::json;
using nlohmann::ordered_json;
using platform::SimulatedAdSdk;

namespace {

// The SDK the game scene will use; asked for before the game scene exists, it is made now with the
// configured settings, so the behaviour set here holds from the first advert on.
SimulatedAdSdk& Sdk(engine::Engine& engine)
{
    return SimulatedAdSdk::Install(engine, AdsSettings::Current().sdk);
}

std::string TextField(const json& command, const char* name)
{
    // at() throws by itself when the key is absent, so the caller tests contains() first.
    const json& value = command.at(name);
    if (!value.is_string())
        throw std::runtime_error(std::string("field '") + name + "' must be a text");
    return value.get<std::string>();
}

int64_t IntegerField(const json& command, const char* name)
{
    auto it = command.find(name);
    if (it == command.end())
        throw std::runtime_error(std::string("missing field '") + name + "'");
    // A number written with a fraction is refused even when it is whole: 5.0 is stored as a
    // floating-point value.
    if (!it->is_number_integer())
        throw std::runtime_error(std::string("field '") + name + "' must be a whole number");
    // The parser stores a non-negative integer as unsigned, and one above 9223372036854775807
    // would turn negative when read as int64_t.
    if (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
        throw std::runtime_error(std::string("field '") + name + "' is too large");
    return it->get<int64_t>();
}

} // namespace

ordered_json AutomationDriver::Ads(const json& command)
{
    bool any
        = command.contains("rewarded") || command.contains("interstitial") || command.contains("video_s");
    if (!any)
        throw std::runtime_error("give at least one of 'rewarded', 'interstitial' or 'video_s'");
    SimulatedAdSdk& sdk = Sdk(engine);
    // Starting from the present behaviour lets a command name one field and keep the other two,
    // and the reply then gives all three.
    SimulatedAdSdk::Behaviour behaviour = sdk.GetBehaviour();
    // Every field is checked before any takes effect, so a bad command changes nothing.
    if (command.contains("rewarded")) {
        auto mode = SimulatedAdSdk::ParseRewarded(TextField(command, "rewarded"));
        if (!mode)
            throw std::runtime_error(
                "field 'rewarded' must be \"earn\", \"end\", \"skip\", \"fail\" or \"unavailable\"");
        behaviour.rewarded = *mode;
    }
    if (command.contains("interstitial")) {
        auto mode = SimulatedAdSdk::ParseInterstitial(TextField(command, "interstitial"));
        if (!mode)
            throw std::runtime_error("field 'interstitial' must be \"ready\" or \"none\"");
        behaviour.interstitial = *mode;
    }
    if (command.contains("video_s")) {
        const json& seconds = command["video_s"];
        // The kind is tested first because get<double>() throws the library's own error on a text.
        if (!seconds.is_number() || !SimulatedAdSdk::IsValidVideoSeconds(seconds.get<double>()))
            throw std::runtime_error("field 'video_s' must be a number of seconds above 0 and at most 600");
        behaviour.videoSeconds = seconds.get<double>();
    }
    sdk.SetBehaviour(behaviour);
    return ordered_json {
        { "ok", true },
        { "rewarded", SimulatedAdSdk::NameOf(behaviour.rewarded) },
        { "interstitial", SimulatedAdSdk::NameOf(behaviour.interstitial) },
        { "video_s", behaviour.videoSeconds },
    };
}

ordered_json AutomationDriver::OfferwallCredit(const json& command)
{
    int64_t credits = IntegerField(command, "credits");
    // Left empty when the command names no total, which keeps an absent total distinct from a
    // total of 0.
    std::optional<int64_t> total;
    if (command.contains("total"))
        total = IntegerField(command, "total");
    Sdk(engine).CreditOfferwall(credits, total);
    return ordered_json { { "ok", true } };
}

} // namespace app
