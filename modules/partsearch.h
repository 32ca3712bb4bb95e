#pragma once
// The search behind realisation::Realise: the candidates of one resistor row
// and the branch and bound over the rows' candidates that finds the best
// combination without trying them all.
//
// The space. A combination takes one candidate per row; there are the
// product of the rows' candidate counts (some 10^8 for a bridged T in E96
// with pairs). Tried one by one at some 40 ns each, that takes seconds.
//
// The search. A box is a run of consecutive candidates (sorted by value) in
// every row, so the box's combinations have every row value within
// [lo_r, hi_r]. LowerBound (partbounds.cpp) gives, from those intervals
// alone, a number that no combination of the box can beat: no
// combination in it has a smaller worst deviation. A box whose bound
// exceeds what is already found is dropped whole; any other box is split in
// two along the row whose values spread widest, the half with the smaller
// bound first, down to single combinations, which are evaluated exactly.
// A model without a proven bound gets 0 for every box: then every box is
// split and the search is exhaustive, still exact.
//
// Ties. Combinations within 1e-12 (Tie) of the smallest worst deviation m
// are tied, and among them the fewest parts win, then the smallest offsets.
// m is known only at the end, so a box is kept while its bound lies within
// Tie of the best found so far (not merely below it): a box that may hold a
// tied combination is never dropped for its deviation, even if it cannot be
// strictly better. Every evaluated combination within Tie of the best so far
// is kept unless another kept one is no worse in deviation and no later in
// the tie order; at the end the first of the kept ones within m + Tie in
// that order is the choice.
//
// Bounds and evaluations are long double computations: a bound may exceed
// the exact value of a combination by a few units in the last place, so a
// box is dropped only when its bound exceeds the limit by Slack.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "circuitmodel.h"
#include "eseries.h"
#include "realisation.h"

namespace realisation {

// Combinations whose worst deviations lie this close are tied.
inline constexpr X Tie = 1e-12L;

// The margin for rounding between a bound and an evaluation (relative to 1).
inline constexpr X Slack = 1e-15L;

struct Candidate {
    X value = 0;     // the assembly's resistance
    X offset = 0;    // |value/ideal − 1|
    Assembly parts;
};

// Pairs lie within ±3 % of the ideal value in E3 to E24, ±1 % in E48 to E192.
X PairBand(eseries::Series series);

// Whether a pair's resistance lies within ±band of the ideal value: |value/
// ideal − 1| ≤ band, the band's edge included (with a relative margin of
// 1e-9 for its rounding, so that 47 + 56 stands for 100 within ±3 %).
bool InBand(X value, double ideal, X band);

// The candidates of a row with this ideal value (positive and finite),
// sorted by value, then by the number of parts: the single series values
// within two steps (eseries::Around) and, with maxParts 2, every pair a ≤ b
// of series values (the same value twice included), in series and in
// parallel, within PairBand. Values of different candidates may be equal
// (100 and 200 ∥ 200). The pairs are found with two pointers over the sorted
// series values, not by trying every pair.
std::vector<Candidate> Candidates(double ideal, eseries::Series series, int maxParts);

// One row of the search: its model row, the number of physical resistors
// built from it, and its candidates (sorted by value).
struct SearchRow {
    std::uint8_t modelRow = 0;
    std::uint8_t count = 1;
    std::span<const Candidate> candidates;
};

struct Choice {
    std::array<int, circuitmodel::MaxRows> index{};  // the chosen candidate of each search row
    X worst = 0;
    int parts = 0;     // physical parts: the sum of count × parts over the rows
    X offsets = 0;     // the sum of the rows' offsets
    std::uint64_t evaluated = 0;
    std::uint64_t boxes = 0;
};

// The best combination of the rows' candidates under the rule of
// realisation.h. `base` holds the value of every model row that is not
// searched (module 3's termination). Every row needs at least one candidate.
Choice Search(const circuitmodel::Circuit& circuit, const circuitmodel::RowValues& base,
              std::span<const SearchRow> rows);

// No combination with every row value r within [lo[r], hi[r]] (positive
// values) has a worst deviation below this (up to rounding; see Slack).
X LowerBound(const circuitmodel::Circuit& circuit, const circuitmodel::RowValues& lo,
             const circuitmodel::RowValues& hi);

}  // namespace realisation
