#pragma once
// The search behind realisation::Realise: the assemblies a row may take and
// the branch and bound over all of them that finds the network the rule of
// realisation.h chooses, without trying them all.
//
// The space. A row takes any series value of the whole range (1 mΩ up to
// below 100 MΩ: some 2000 values in E192) or, with two parts allowed, any
// admissible pair of them (Admissible: some 10^6 in E192, spread over the
// whole range too). A network takes one assembly per row; there are the
// product of the rows' counts, far too many to try.
//
// Patterns and levels. Each row is either a single part or a pair: a pattern
// (2^rows of them with pairs allowed). The patterns' part counts are fixed
// (a pair counts twice for every physical resistor of its row), so they are
// searched in levels of rising part count. The rule (realisation.h) then
// asks for two kinds of search:
// - Whether some network meets the target T, and where none does, the
//   smallest worst deviation D* over every level (the level with the most
//   parts first, whose finer values come closest soonest).
// - In the order of the levels, the networks within T where one meets it,
//   else within D* + T: the first level that has one holds the choice (no
//   later level has fewer parts), and its search orders them as the rule
//   does. A level without one is proven so fast by its bound.
//
// The search of a pattern. A box is a run of consecutive values in every
// row, so the box's networks have every row value within [lo_r, hi_r].
// LowerBound (partbounds.cpp) gives, from those intervals alone, a number
// that no network in the box can beat. The bounds hold for all positive
// values, not only near the ideal ones. A box is dropped whole where its
// bound shows that none of its networks can be the answer: for D* a bound
// above the smallest found so far; in the rule's order a bound above the
// limit, or a largest row offset that every network of the box exceeds
// (each row's interval lies away from its ideal value) beyond the smallest
// found within the limit so far; which drops every value of a row farther
// from its ideal value than that, a window proven, never assumed. Any other
// box is split in two along the row whose values spread widest, the more
// promising half first, down to single networks, which are evaluated
// exactly. Pairs are not listed up front: a pair row starts as a grid of
// narrow value slabs (Slab per decade as many as the series has values),
// boxed like values, and the pairs of a slab are listed (PairsWithin) only
// when a box has narrowed every pair row to one slab and is still not
// dropped. Nothing is skipped without a bound that proves it cannot win, so
// the choice is the rule's over the whole space.
//
// Ties. In the rule's order every evaluated network within the limit and
// tied with the smallest largest offset so far is kept, unless another kept
// one is no worse in largest offset, worst deviation and sum of offsets; at
// the end the rule picks among the kept ones.
//
// A constraint that a network must keep (say a current within ±10 % of the
// asked one) fits the same search: the network's worst deviation is +∞
// where it breaks the constraint, and a box's bound +∞ where none of its
// networks can keep it.
//
// Bounds and evaluations are long double computations: a bound may exceed
// the exact value of a network by a few units in the last place, so a box is
// dropped only when its bound exceeds the limit by Slack.

#include <array>
#include <cstdint>
#include <span>
#include <stop_token>
#include <vector>

#include "circuitmodel.h"
#include "eseries.h"
#include "realisation.h"

namespace realisation {

// Networks whose worst deviations (or largest or summed row offsets) lie
// this close are tied: within Tie, or Tie relative above 1 (TieAbove).
inline constexpr X Tie = 1e-12L;

// The largest value tied with v (v ≥ 0).
inline X TieAbove(X v) { return v + Tie * (v > 1 ? v : 1); }

// The margin for rounding between a bound and an evaluation (relative to 1).
inline constexpr X Slack = 1e-15L;

// Whether two parts a and b, in either order, joined make an assembly worth
// building with parts of this tolerance: the minor part moves the value by
// more than the tolerance. In series a + b with a ≥ b when b/(a + b) > t; in
// parallel a ∥ b with a ≤ b when a/(a + b) > t. The same value twice
// qualifies (t below 1/2).
bool Admissible(double a, double b, Join join, double tolerance);

struct Candidate {
    X value = 0;   // the assembly's resistance
    X offset = 0;  // |value/ideal − 1|
    Assembly parts;
};

// Every admissible pair of series values whose resistance v lies within
// lo ≤ v < hi, sorted by value, then series before parallel, then by the
// smaller part; offsets taken against `ideal`.
std::vector<Candidate> PairsWithin(eseries::Series series, double tolerance, X lo, X hi, double ideal);

// How many admissible pairs the series has (series and parallel).
std::uint64_t PairCount(eseries::Series series, double tolerance);

// One row of the search: its model row, the number of physical resistors
// built from it, its ideal value, and the chain of equal elements each of
// them is built with (Assembly::chain): the row's value is chain times the
// element's, so the search chooses the element for ideal / chain.
struct SearchRow {
    std::uint8_t modelRow = 0;
    std::uint8_t count = 1;
    double ideal = 0;
    std::uint8_t chain = 1;
};

struct Choice {
    std::array<Assembly, circuitmodel::MaxRows> parts{};  // the chosen assembly of each search row
    X worst = 0;
    // D*, the smallest worst deviation of all networks, where none meets the
    // target; the chosen network's own where one does.
    X least = 0;
    int count = 0;   // physical parts: the sum of count × parts over the rows
    X largest = 0;   // the largest of the rows' offsets
    X offsets = 0;   // the sum of the rows' offsets
    bool met = false;
    bool stopped = false;  // asked to stop before the search was done
    std::uint64_t evaluated = 0;
    std::uint64_t boxes = 0;
};

// The network the rule of realisation.h chooses among all assemblies of the
// options' series (and, with maxParts 2, their admissible pairs) for every
// row. `base` holds the value of every model row that is not searched
// (the lattice's termination R3). Every row's ideal value is positive and finite.
// Once `stop` is requested the search ends soon, with `stopped` set and a
// network that need not be the rule's choice (each row rounded to its
// nearest single value, where the search had not chosen yet).
Choice Search(const circuitmodel::Circuit& circuit, const circuitmodel::RowValues& base,
              std::span<const SearchRow> rows, const Options& options, std::stop_token stop = {});

// No network with every row value r within [lo[r], hi[r]] (positive values)
// has a worst deviation below this (up to rounding; see Slack).
X LowerBound(const circuitmodel::Circuit& circuit, const circuitmodel::RowValues& lo,
             const circuitmodel::RowValues& hi);

}  // namespace realisation
