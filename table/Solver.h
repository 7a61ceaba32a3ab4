#pragma once

#include "table/TableModel.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

// One press of the stock button (a draw, or the waste turned back when the stock is empty) or one
// move of play, as a player would make it on the table.
struct SolverStep {
    enum class Kind { Draw, Move };
    Kind kind = Kind::Move;
    TableMove move;
};

enum class SolverVerdict { Won, Lost, Undecided };

// How much search one position may take. A node count keeps a verdict reproducible; the deadline and
// the stop flag let a worker give up early, at the price of that.
struct SolverBudget {
    size_t nodes = 200'000;
    std::optional<std::chrono::steady_clock::time_point> deadline;
    const std::atomic<bool>* stop = nullptr;
};

struct SolverResult {
    SolverVerdict verdict = SolverVerdict::Undecided;
    // For a won position: every step from it to the last card on a foundation.
    std::vector<SolverStep> steps;
    // Positions searched, counted against the budget.
    size_t nodes = 0;
};

// Decides a Klondike position of draw one with unlimited recycles: won (with the steps that win it),
// lost (no sequence of moves reaches a win) or undecided within the budget.
class Solver {
public:
    // Throws std::invalid_argument when the position is not one the table can hold: every card once,
    // columns of face-down cards under one face-up run, foundations of one suit rising from the ace.
    [[nodiscard]] static SolverResult Solve(const TableModel& table, const SolverBudget& budget = {});
};
