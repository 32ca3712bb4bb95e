/*
 * Evaluates a module's circuit model. Prepare fixes the inputs and the wanted figures once.
 * Measure, WorstDeviation and Evaluate then take one value per resistor row, spread them to the
 * physical parts with Parts and call the model's function pointers. Tolerance measures at every
 * corner of the part and input tolerances and gathers each figure's range with the widening
 * helpers. Missing functions and values that are not numbers come out as NaN instead of failing.
 */
#include "circuitmodel.h"

#include <cmath>
#include <limits>

#include "circuit.h"

namespace circuitmodel {
namespace {

constexpr X NaN = std::numeric_limits<X>::quiet_NaN();
constexpr X Infinity = std::numeric_limits<X>::infinity();

// A range that takes the values one by one; a NaN makes it NaN for good.
struct Widening {
    // Starts inverted (min +∞, max −∞); a NaN fails every comparison and never moves min or max,
    // hence the separate flag.
    Range r{Infinity, -Infinity};
    bool nan = false;
    void Take(X v) {
        if (std::isnan(v)) nan = true;
        if (v < r.min) r.min = v;
        if (v > r.max) r.max = v;
    }
    Range Result() const { return nan ? Range{NaN, NaN} : r; }
};

// A figure in decibels, taken as its measure (K = Uin / Uout, a power
// ratio). The parts change the measure continuously over the box, through
// infinity where the output vanishes: when K is positive at some corner
// and negative at another, the output vanishes in between and the figure is
// unbounded above. Its other end is the least |K| of the corners.
struct DecibelWidening {
    Widening w;
    bool positive = false, negative = false;
    void Take(Scale scale, X measure) {
        positive = positive || measure > 0;
        negative = negative || measure < 0;
        // Only the magnitude is shown, so K = 3 and K = −3 both give 9.54 dB; the two flags alone
        // record that the sign changed.
        w.Take(Shown(scale, std::fabs(measure)));
    }
    Range Result() const {
        Range range = w.Result();
        // Corners with K = 2 (6.02 dB) and K = −3 give min 6.02 dB and max +∞; a NaN range stays
        // NaN.
        if (positive && negative && !std::isnan(range.min)) range.max = Infinity;
        return range;
    }
};

}  // namespace

Circuit Prepare(const circuits::Record& record, const Inputs& inputs) {
    Circuit c;
    c.record = &record;
    c.model = &record.model;
    c.inputs = inputs;
    for (int r = 0; r < InputRows; ++r) c.in[r] = inputs[r];
    // NaN first, so a figure that the model's wanted function leaves alone, or any figure of a
    // model without one, has no target. The Circuit keeps pointers into the record, which must
    // outlive it.
    c.wanted.fill(NaN);
    if (c.model && c.model->wanted) c.model->wanted(c, c.wanted);
    return c;
}

RowValues RowsOf(const Model& model, const Inputs& inputs, const Outputs& outputs) {
    RowValues rows{};
    for (int r = 0; r < model.rowCount; ++r) {
        const Row& row = model.rows[r];
        rows[r] = row.place == Place::Output ? outputs[row.row] : inputs[row.row];
    }
    return rows;
}

PartValues Parts(const Model& model, const RowValues& rows) {
    PartValues parts{};
    for (int p = 0; p < model.partCount; ++p) parts[p] = rows[model.partRow[p]];
    return parts;
}

void MeasureParts(const Circuit& c, const PartValues& parts, FigureValues& measures) {
    if (c.model->measure)
        c.model->measure(c, parts, measures);
    else
        measures.fill(NaN);
}

void Measure(const Circuit& c, const RowValues& rows, FigureValues& measures) {
    MeasureParts(c, Parts(*c.model, rows), measures);
}

X WorstDeviation(const Circuit& c, const RowValues& rows) {
    FigureValues m;
    Measure(c, rows, m);
    X worst = 0;
    for (int f = 0; f < c.model->figureCount; ++f) {
        if (!c.model->figures[f].wanted) continue;
        const X d = Deviation(m[f], c.wanted[f]);
        // Written as !(d <= max) so that a NaN, which fails every comparison, also returns +∞.
        if (!(d <= std::numeric_limits<X>::max())) return Infinity;  // NaN or infinite
        const double bound = c.model->figures[f].bound;
        // A bounded figure only filters: with bound 0.1 and a wanted 50 Ω, an achieved 54 Ω (d =
        // 0.08) adds nothing to the worst, while 56 Ω (d = 0.12) gives +∞.
        if (bound > 0) {
            if (!(d <= bound)) return Infinity;  // outside its bound: no candidate
            continue;
        }
        if (d > worst) worst = d;
    }
    return worst;
}

X Shown(Scale scale, X measure) {
    switch (scale) {
    // K = 10 shows as 20 dB; a power ratio of 10 shows as 10 dB.
    case Scale::VoltageDb: return 20 * std::log10(measure);
    case Scale::PowerDb: return 10 * std::log10(measure);
    case Scale::Linear:
    case Scale::Impedance: break;
    }
    return measure;
}

namespace {

bool InDecibels(Scale scale) { return scale == Scale::VoltageDb || scale == Scale::PowerDb; }

X ReturnLoss(X z, X wanted) {
    // The test is relative and fails for NaN too. With z = 55 and wanted 50, |5/105| ≈ 0.0476
    // gives about 26.4 dB.
    if (!(Deviation(z, wanted) >= 1e-12L)) return NaN;  // a perfect match, or no number
    return -20 * std::log10(std::fabs((z - wanted) / (z + wanted)));
}

}  // namespace

bool HasPower(const Model& model, int row) {
    return model.power && row >= 0 && row < model.rowCount && model.rows[row].count > 0;
}

Evaluation EvaluateParts(const Circuit& c, const PartValues& parts) {
    const Model& model = *c.model;
    Evaluation e;
    e.figureCount = model.figureCount;
    FigureValues m;
    MeasureParts(c, parts, m);
    for (int f = 0; f < model.figureCount; ++f) {
        const FigureKind& kind = model.figures[f];
        Figure& fig = e.figures[f];
        fig.name = kind.name;
        fig.unit = kind.unit;
        fig.scale = kind.scale;
        fig.hasWanted = kind.wanted;
        fig.bound = kind.bound;
        fig.achieved = Shown(kind.scale, m[f]);
        fig.wanted = kind.wanted ? Shown(kind.scale, c.wanted[f]) : NaN;
        // The deviation keeps its sign and is taken in the measure (K, not dB); deviationDb makes
        // the same comparison in the shown unit.
        fig.deviation = kind.wanted ? m[f] / c.wanted[f] - 1 : NaN;
        fig.deviationDb = kind.wanted && InDecibels(kind.scale) ? fig.achieved - fig.wanted : NaN;
        fig.returnLoss = kind.wanted && kind.scale == Scale::Impedance ? ReturnLoss(m[f], c.wanted[f]) : NaN;
    }

    e.partWatts.fill(NaN);
    e.rowWatts.fill(NaN);
    if (model.watts) model.watts(c, parts, e.partWatts);
    for (int r = 0; r < model.rowCount; ++r) {
        if (!HasPower(model, r)) continue;
        Widening w;
        for (int p = 0; p < model.partCount; ++p)
            if (model.partRow[p] == r) w.Take(e.partWatts[p]);
        // The largest power among the row's parts is its rating; a single NaN part makes the whole
        // row NaN through the widening's flag.
        e.rowWatts[r] = w.Result().max;
    }
    return e;
}

Evaluation Evaluate(const Circuit& c, const RowValues& rows) { return EvaluateParts(c, Parts(*c.model, rows)); }

Circuit WithInput(Circuit c, int row, X factor) {
    // Only the drive changes: c.wanted keeps what Prepare set, and the double copy follows so that
    // unit->Evaluate sees the scaled input.
    c.in[row] *= factor;
    c.inputs[row] = static_cast<double>(c.in[row]);
    return c;
}

Spread Tolerance(const Circuit& nominalCircuit, const RowValues& rows, const Variation& variation) {
    const Model& model = *nominalCircuit.model;
    const PartValues nominal = Parts(model, rows);
    const X fraction = variation.parts;
    // The module whose formulas give the outputs spread over the tolerance.
    const moduleframe::Module* unit =
        model.spreadOutputs > 0 && nominalCircuit.record ? nominalCircuit.record->unit : nullptr;
    std::array<DecibelWidening, MaxFigures> decibels;
    std::array<Widening, MaxFigures> figures;
    std::array<Widening, MaxOutputs> outputs;

    // The toleranced inputs: each at both ends of its range.
    std::array<int, InputRows> toleranced{};
    int inputCount = 0;
    for (int r = 0; r < InputRows; ++r)
        if (variation.inputs[r] > 0) toleranced[inputCount++] = r;

    // Bit p of a corner puts part p high or low: three parts give 8 corners, and one toleranced
    // input doubles that to 16 measures.
    const unsigned corners = 1u << model.partCount;
    for (unsigned inputCorner = 0; inputCorner < (1u << inputCount); ++inputCorner) {
        // Each input corner starts again from the nominal circuit, so the input factors never
        // compound.
        Circuit c = nominalCircuit;
        for (int i = 0; i < inputCount; ++i) {
            const X t = variation.inputs[toleranced[i]];
            c = WithInput(c, toleranced[i], (inputCorner >> i) & 1u ? 1 + t : 1 - t);
        }
        for (unsigned corner = 0; corner < corners; ++corner) {
            PartValues parts = nominal;
            for (int p = 0; p < model.partCount; ++p)
                parts[p] *= (corner >> p) & 1u ? 1 + fraction : 1 - fraction;

            if (model.figureCount > 0) {
                FigureValues m;
                MeasureParts(c, parts, m);
                for (int f = 0; f < model.figureCount; ++f) {
                    const Scale scale = model.figures[f].scale;
                    // Every other scale, impedances included, goes through the decibel widening,
                    // which takes magnitudes and opens the top on a sign change.
                    if (scale == Scale::Linear)
                        figures[f].Take(m[f]);
                    else
                        decibels[f].Take(scale, m[f]);
                }
            }
            if (unit && model.spreadOutputs > 0) {
                // The resistors typed into these modules are inputs, one part
                // each (the bridge's calculated arm is none).
                moduleframe::Values in = c.inputs, out;
                for (int p = 0; p < model.partCount; ++p)
                    if (const Row& row = model.rows[model.partRow[p]]; row.place == Place::Input)
                        in[row.row] = static_cast<double>(parts[p]);
                const bool ok = unit->Evaluate(in, out);
                // A failed evaluation feeds NaN, which turns that output's whole range into NaN.
                for (int o = 0; o < model.spreadOutputs; ++o) outputs[o].Take(ok ? X(out[o]) : NaN);
            }
        }
    }

    Spread s;
    for (int f = 0; f < model.figureCount; ++f)
        s.figures[f] = model.figures[f].scale == Scale::Linear ? figures[f].Result() : decibels[f].Result();
    for (int o = 0; o < model.spreadOutputs; ++o) s.outputs[o] = outputs[o].Result();
    return s;
}

}  // namespace circuitmodel
