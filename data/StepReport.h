#pragma once

#include <optional>
#include <string>
#include <string_view>

// The report of one game; the same record holds the best results and the new-best flags.
struct StepReport {
    int stepTime = 0; // seconds
    int stepNumber = 0; // counted card moves
    int stepScore = 0;

    // Compact JSON with the members in declaration order, as stored.
    [[nodiscard]] std::string ToJson() const;
    // Missing members read as 0; nothing when the text is not a report.
    [[nodiscard]] static std::optional<StepReport> FromJson(std::string_view text);
    bool operator==(const StepReport&) const = default;
};
