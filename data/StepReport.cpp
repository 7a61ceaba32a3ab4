#include "data/StepReport.h"

#include <nlohmann/json.hpp>

#include <limits>

std::string StepReport::ToJson() const
{
    nlohmann::ordered_json json;
    json["stepTime"] = stepTime;
    json["stepNumber"] = stepNumber;
    json["stepScore"] = stepScore;
    return json.dump();
}

std::optional<StepReport> StepReport::FromJson(std::string_view text)
{
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    StepReport report;
    for (auto [name, field] : { std::pair { "stepTime", &report.stepTime },
             std::pair { "stepNumber", &report.stepNumber }, std::pair { "stepScore", &report.stepScore } }) {
        auto it = json.find(name);
        if (it == json.end())
            continue;
        if (!it->is_number_integer())
            return std::nullopt;
        auto value = it->get<int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return std::nullopt;
        *field = static_cast<int>(value);
    }
    return report;
}
