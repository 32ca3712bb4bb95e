// Lower bounds of the worst deviation over a box of row values, and why they
// hold. Every resistor value is positive throughout (candidates are series
// values and their pairs); the inputs are those that Realise accepts
// (Z > 0, K = Uin/Uout > 1, Rv > 0, Ra > 0, Z1 > Z2 > 0).
//
// Corners. A function that is monotone in each row value on its own, the same
// way across all positive values (rising in one row, falling in another, as
// may be), takes its smallest and its largest value over a box at corners of
// the box: move one row after another to the end of its interval where the
// function is lower (or higher). So the smallest and largest of a figure over
// the box's corners, evaluated with circuitmodel::Measure itself, enclose the
// figure everywhere in the box, and its deviation from the wanted value is
// at least the distance from the wanted value to that range. No direction
// needs to be known, only that it does not change.
//
// The figures that are monotone in this sense (a row's physical resistors all
// move together with the row's value, so a figure monotone in each of them,
// the same way for all of them, is monotone in the row):
//
// - Every Zin and Zout, and RAB, RAC, RBC of the Y-Delta conversion's delta, is the
//   resistance between two terminals of a network of positive resistors (the
//   section with its termination Z, Z1 or Z2, or the delta). By Rayleigh's
//   monotonicity law it never falls when any one resistor grows.
// - RAB, RAC, RBC of the Delta-Y conversion's star are sums of two arms.
// - K = Uin/Uout of a T section with series arms a (input side), b (output
//   side) and shunt c, loaded with Z: K = (a·(b + c + Z) + c·(b + Z)) / (c·Z)
//   = a/Z · (1 + (b + Z)/c) + (b + Z)/Z, rising in a and b, falling in c. The
//   T (0) and the symmetric T (2) have R1 in both arms (the balanced arms add
//   up), the L-sections (6..9) R1 in one arm and the other arm 0, and R2 is
//   the shunt in all of them: K rises with R1 and falls with R2.
// - The Pi (1): K = 1 + R2 / (R1 ∥ Z) (the input shunt lies across the ideal
//   drive): rising in R2, falling in R1.
// - The voltmeter (13): full scale Uv·(Rm + Rv)/Rv is linear in Rm. The
//   ammeter (14): Ia·(1 + Ra/Rs) is monotone in Rs > 0.
// - The divider from voltages (20): Uout = Uin·R2/(R1 + R2) falls with R1
//   and rises with R2; I = Uin/(R1 + R2) falls with both (Uin > 0). The
//   resistance from parts (21): R is the row value itself.
// - The Wheatstone bridge (17): the voltage across Rx, Rx/(Rx + R2) at 1 V,
//   rises with Rx (R2 > 0, a rule of the bridge).
// - The converter (18): the loss Z2·e²/(4·Z1) with the source voltage over
//   the load voltage e = (R1 + Z1)(R2 + Z2)/(R2·Z2) + 1 > 0 rises with R1 and
//   falls with R2.
//
// - The regulator's feedback divider: I = Vref/R2 falls with R2. Vout =
//   Vref·(1 + R1/R2) + Ifb·R1 falls with R2 for every R1, but in R1 it
//   rises or falls with the sign of Vref/R2 + Ifb, which may change inside
//   a box when Ifb < 0. Its corners still enclose it: for each R1 the
//   extremes over R2 lie at R2's ends, and at either end Vout is linear in
//   R1, so its extremes lie at R1's ends too.
//
// A figure with a bound (circuitmodel::FigureKind::bound) adds nothing to
// the worst deviation; it only rules networks out. Where the distance of its
// wanted value from its range over the box exceeds the bound, every network
// of the box leaves it, and the box's bound is +∞; otherwise it rules out
// nothing. Sound for the same corner ranges, for the same reason.
//
// Not monotone this way, and bounded on their own below: K of the bridged T's
// (plain and balanced), where the current in the output arm R2 changes direction (at the
// calculated values it is nil, so K rises or falls with R2 depending on the
// other rows), and K of the lattice, which jumps from +∞ to −∞ where R2
// crosses R1.

#include <cmath>
#include <limits>

#include "partbounds.h"
#include "partsearch.h"

namespace realisation {
namespace {

using circuitmodel::Circuit;
using circuitmodel::FigureValues;
using circuitmodel::MaxFigures;
using circuitmodel::MaxRows;
using circuitmodel::RowValues;

constexpr X Infinity = std::numeric_limits<X>::infinity();

struct Range {
    X min, max;
};

// The deviation of the nearest value of [r.min, r.max] from w.
X DistanceFrom(const Range& r, X w) {
    if (std::isnan(r.min) || std::isnan(r.max)) return 0;  // no bound
    const X scale = std::fabs(w);
    if (w < r.min) return (r.min - w) / scale;
    if (w > r.max) return (w - r.max) / scale;
    return 0;
}

// Each figure's smallest and largest value over the corners of the box; a
// figure that is not a number at some corner gets (NaN, NaN): no bound.
void CornerRanges(const Circuit& c, const RowValues& lo, const RowValues& hi, std::array<Range, MaxFigures>& ranges) {
    const auto& model = *c.model;
    std::array<int, MaxRows> free{};
    int n = 0;
    for (int r = 0; r < model.rowCount; ++r)
        if (lo[r] != hi[r]) free[n++] = r;
    for (auto& range : ranges) range = {Infinity, -Infinity};
    RowValues v = lo;
    for (unsigned corner = 0; corner < (1u << n); ++corner) {
        for (int i = 0; i < n; ++i) v[free[i]] = (corner >> i) & 1u ? hi[free[i]] : lo[free[i]];
        FigureValues m;
        circuitmodel::Measure(c, v, m);
        for (int f = 0; f < model.figureCount; ++f) {
            Range& r = ranges[f];
            if (std::isnan(m[f]) || std::isnan(r.min)) {
                r = {std::numeric_limits<X>::quiet_NaN(), std::numeric_limits<X>::quiet_NaN()};
                continue;
            }
            if (m[f] < r.min) r.min = m[f];
            if (m[f] > r.max) r.max = m[f];
        }
    }
}

// Bridged T (4) and symmetric bridged T (5). The bridge R1 and the two arms R2
// form a delta whose star has arms p, p and R2²/s (s = R1 + 2·R2); the
// symmetric section has two such lines, whose arms add up. With k lines the
// section is a T with series arms p = k·R1·R2/s and shunt q = k·R2²/s + R3:
//   K = 1 + 2p/Z + p·(p + Z)/(q·Z),
// rising in p and falling in q (p, q, Z > 0). And p = k / (1/R2 + 2/R1)
// rises with R1 and R2; q falls with R1 and rises with R3 and with R2
// (dq/dR2 = 2k·R2·(R1 + R2)/s² > 0). So K rises with R1 and falls with R3,
// while R2 pulls both ways. Over a box, p lies within [p(R1lo, R2lo),
// p(R1hi, R2hi)] and q within [q(R1hi, R2lo, R3lo), q(R1lo, R2hi, R3hi)],
// and K within [K(p_lo, q_hi), K(p_hi, q_lo)]: the ends need not be reached
// (p and q share R2), but nothing lies beyond them.
//
// Tighter where K is monotone in R2 as well. With dp/dR2 = k·R1²/s²,
//   dK/dR2 = (k/s²)·(K_p·R1² + K_q·2·R2·(R1 + R2))
// where K_p = (2q + 2p + Z)/(q·Z) and K_q = −p·(p + Z)/(q²·Z); times
// q²·Z·s²/k this has the sign of
//   D = (2q² + (2p + Z)·q)·R1² − 2·R2·(R1 + R2)·p·(p + Z).
// Every term is a product of positive quantities, so D over a box lies
// within [D_lo, D_hi] taken from the ends of p, q, R1, R2. Where D_lo > 0
// (or D_hi < 0) K is monotone in every row across the box, and the corners'
// range of K holds; at the calculated values D is well above 0 (K rises
// with R2 there), and the corner range is exact.
Range BridgedRatio(const Circuit& c, const RowValues& lo, const RowValues& hi, X lines, const Range& corners) {
    const X z = c.in[2];
    auto p = [&](X r1, X r2) { return lines * r1 * r2 / (r1 + 2 * r2); };
    auto q = [&](X r1, X r2, X r3) { return lines * r2 * r2 / (r1 + 2 * r2) + r3; };
    const X pLo = p(lo[0], lo[1]), pHi = p(hi[0], hi[1]);
    const X qLo = q(hi[0], lo[1], lo[2]), qHi = q(lo[0], hi[1], hi[2]);
    // D's two terms at their smallest and largest over the box; the sign
    // counts only beyond the terms' rounding.
    const X firstLo = (2 * qLo * qLo + (2 * pLo + z) * qLo) * lo[0] * lo[0];
    const X firstHi = (2 * qHi * qHi + (2 * pHi + z) * qHi) * hi[0] * hi[0];
    const X secondLo = 2 * lo[1] * (lo[0] + lo[1]) * pLo * (pLo + z);
    const X secondHi = 2 * hi[1] * (hi[0] + hi[1]) * pHi * (pHi + z);
    const X margin = 1 + 1e-12L;
    const bool monotone = firstLo > secondHi * margin || firstHi * margin < secondLo;
    if (monotone && !std::isnan(corners.min)) return corners;
    auto k = [&](X pv, X qv) { return 1 + 2 * pv / z + pv * (pv + z) / (qv * z); };
    return {k(pLo, qHi), k(pHi, qLo)};
}

// Lattice (3) with straight arms a = R1 and cross arms b = R2, loaded with Z:
//   K = (2ab + Z(a + b)) / (Z(b − a)).
// Where b > a, K is positive, rises with a (numerator up, denominator down)
// and falls with b (dK/db has the sign of −2a² − 2aZ). Where b < a, K is
// negative, and its deviation from the wanted K > 0 exceeds 1; where b = a it
// is not finite (WorstDeviation: +∞). So:
// - a box with b > a throughout: K is monotone there, and the corners' range
//   holds;
// - a box with b ≤ a throughout: a deviation of at least 1;
// - a box across b = a: where b > a, K ≥ K(a_lo, b_hi) (lower a to a_lo,
//   then raise b to b_hi, staying where b > a) and K grows without end near
//   b = a; elsewhere the deviation is at least 1. So its bound is the smaller
//   of 1 and the distance of the wanted K below K(a_lo, b_hi).
X LatticeRatioBound(const Circuit& c, const RowValues& lo, const RowValues& hi, const Range& corners) {
    const X z = c.in[2], w = c.wanted[0];
    auto k = [&](X a, X b) { return (2 * a * b + z * (a + b)) / (z * (b - a)); };
    if (lo[1] > hi[0]) return DistanceFrom(corners, w);
    if (hi[1] <= lo[0]) return 1;
    const X below = DistanceFrom({k(lo[0], hi[1]), Infinity}, w);
    return below < 1 ? below : 1;
}

// The bound of a box: the distance of each wanted figure from its range,
// the first figure (the ratio K) taken from `ratio` where it is given.
template <typename Ratio>
X Bound(const Circuit& c, const RowValues& lo, const RowValues& hi, Ratio ratio) {
    const auto& model = *c.model;
    std::array<Range, MaxFigures> ranges;
    CornerRanges(c, lo, hi, ranges);
    X bound = 0;
    for (int f = 0; f < model.figureCount; ++f) {
        if (!model.figures[f].wanted) continue;
        const X d = f == 0 ? ratio(ranges[0]) : DistanceFrom(ranges[f], c.wanted[f]);
        // A figure with a bound: every network of the box leaves it only
        // when even the range's nearest value does (beyond rounding).
        if (model.figures[f].bound > 0) {
            if (d > model.figures[f].bound + Tie) return Infinity;
            continue;
        }
        if (d > bound) bound = d;
    }
    return bound;
}

}  // namespace

X CornerBound(const Circuit& c, const RowValues& lo, const RowValues& hi) {
    return Bound(c, lo, hi, [&](const Range& corners) { return DistanceFrom(corners, c.wanted[0]); });
}

X LatticeBound(const Circuit& c, const RowValues& lo, const RowValues& hi) {
    return Bound(c, lo, hi, [&](const Range& corners) { return LatticeRatioBound(c, lo, hi, corners); });
}

X BridgedBound(const Circuit& c, const RowValues& lo, const RowValues& hi) {
    return Bound(c, lo, hi,
                 [&](const Range& corners) { return DistanceFrom(BridgedRatio(c, lo, hi, 1, corners), c.wanted[0]); });
}

X SymmetricBridgedBound(const Circuit& c, const RowValues& lo, const RowValues& hi) {
    return Bound(c, lo, hi,
                 [&](const Range& corners) { return DistanceFrom(BridgedRatio(c, lo, hi, 2, corners), c.wanted[0]); });
}

X LowerBound(const Circuit& c, const RowValues& lo, const RowValues& hi) {
    return c.model->bound ? c.model->bound(c, lo, hi) : 0;  // none: the search tries every combination
}

}  // namespace realisation
