/*
 * Keeps both strings in one function-local static, empty until Set runs; the getters return
 * references into it, so a later Set changes what they show.
 */
#include "shell/GameSettings.h"

namespace {

struct Values {
    std::string feedbackAddress;
    std::string storePageHost;
};

Values& Current()
{
    static Values values;
    return values;
}

} // namespace

void GameSettings::Set(std::string feedbackAddress, std::string storePageHost)
{
    Current() = { std::move(feedbackAddress), std::move(storePageHost) };
}

const std::string& GameSettings::FeedbackAddress()
{
    return Current().feedbackAddress;
}

const std::string& GameSettings::StorePageHost()
{
    return Current().storePageHost;
}
