/*
 * Turns the three figures of a step report into JSON text and back, giving nothing when a member
 * has the wrong type or does not fit.
 */
#include "data/StepReport.h"

#include "engine/text/Json.h"

#include <limits>

std::string StepReport::ToJson() const
{
    engine::Json::Value json;
    json["stepTime"] = stepTime;
    json["stepNumber"] = stepNumber;
    json["stepScore"] = stepScore;
    return json.dump();
}

std::optional<StepReport> StepReport::FromJson(std::string_view text)
{
    auto parsed = engine::Json::Parse(text, "the step report");
    if (!parsed || !parsed.Value().is_object())
        return std::nullopt;
    const engine::Json::Value& json = parsed.Value();
    StepReport report;
    for (auto [name, field] : { std::pair { "stepTime", &report.stepTime },
             std::pair { "stepNumber", &report.stepNumber }, std::pair { "stepScore", &report.stepScore } }) {
        auto it = json.find(name);
        if (it == json.end())
            continue;
        // A quoted "12" or a fraction such as 12.5 rejects the whole report, while an absent
        // member just keeps its 0.
        if (!it->is_number_integer())
            return std::nullopt;
        auto value = it->get<int64_t>();
        // Tested at 64 bits before narrowing, so 3000000000 gives nothing instead of a wrapped
        // int.
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return std::nullopt;
        *field = static_cast<int>(value);
    }
    return report;
}
