// The circuit models: the figures of the networks built with the modules'
// own results, the models against a nodal analysis of each circuit's
// netlist, power, tolerance, and odd values.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modules/circuitmodel.h"
#include "modules/circuits.h"
#include "modules/modulelist.h"
#include "modules/realisation.h"

using namespace circuitmodel;

namespace {

struct Calculated {
    Inputs inputs{};
    Outputs outputs{};
};

// The module's own results, through the catalogue.
Calculated Calculate(std::uint8_t module, std::vector<double> inputs) {
    Calculated c;
    for (std::size_t r = 0; r < inputs.size(); ++r) c.inputs[r] = inputs[r];
    for (std::uint8_t r = 0; r < InputRows; ++r) modulelist::SetModuleInput(module, r, c.inputs[r]);
    EXPECT_TRUE(modulelist::CalculateModule(module)) << "module " << int(module);
    for (std::uint8_t r = 0; r < InputRows; ++r) c.outputs[r] = modulelist::GetModuleOutput(module, r);
    return c;
}

double UlpsApart(double a, double b) {
    if (a == b) return 0;
    return std::fabs(a - b) / (std::nextafter(std::fabs(b), INFINITY) - std::fabs(b));
}

X Relative(X a, X b) { return std::fabs(a - b) / std::fabs(b); }

const std::vector<std::string> AttenuatorFigures = {"attenuation", "Zin", "Zout"};

std::vector<std::string> FigureNames(const Model& m) {
    std::vector<std::string> names;
    for (int f = 0; f < m.figureCount; ++f) names.emplace_back(m.figures[f].name);
    return names;
}

}  // namespace

// Built with the values the module calculates, every circuit meets its wanted
// figures; only the rounding of those values to double stands between them.
TEST(CircuitModel, CalculatedValuesMeetTheWantedFigures) {
    struct Case {
        std::uint8_t module;
        std::vector<double> inputs;
        int ulps = 4;  // allowed distance of each figure, in units of the last place of a double
    };
    std::vector<Case> cases;
    for (std::uint8_t m = 0; m < 10; ++m)
        for (const std::vector<double>& in : std::vector<std::vector<double>>{
                 {10, 1, 50},                 // 20 dB, the examples of the modules
                 {2, 1, 600},                 // 6 dB
                 {1000, 1, 75},               // 60 dB
                 {1.122018454301963, 1, 50},  // 1 dB
                 {-10, -1, 50},               // both voltages negative: the same section
             })
            // At 60 dB the lattice's ratio rests on R2 − R1, 0.2 % of either:
            // the rounding of the two values to double is magnified some 500 times.
            cases.push_back({m, in, m == 3 && in[0] == 1000 ? 256 : 4});
    cases.insert(cases.end(), {
                                  {13, {10, 1, 1000}},
                                  {13, {250, 0.1, 2e4}},
                                  {14, {1, 0.25, 3}},
                                  {14, {10, 1e-3, 120}},
                                  {15, {10, 20, 30}},
                                  {15, {1, 1e3, 47}},
                                  {16, {110.0 / 3, 55, 110}},
                                  {16, {100, 220, 47}},
                                  {18, {100, 75}},
                                  {18, {600, 150}},
                                  {18, {1e4, 50}},
                              });

    for (const Case& k : cases) {
        SCOPED_TRACE("module " + std::to_string(k.module) + ", first input " + std::to_string(k.inputs[0]));
        const Calculated calc = Calculate(k.module, k.inputs);
        const Circuit c = Prepare(k.module, calc.inputs);
        const RowValues rows = RowsOf(k.module, calc.inputs, calc.outputs);
        const Evaluation e = Evaluate(c, rows);
        ASSERT_GT(e.figureCount, 0);
        for (int f = 0; f < e.figureCount; ++f) {
            const Figure& fig = e.figures[f];
            if (!fig.hasWanted) continue;
            EXPECT_LE(UlpsApart(static_cast<double>(fig.achieved), static_cast<double>(fig.wanted)), k.ulps)
                << fig.name << ": achieved " << double(fig.achieved) << ", wanted " << double(fig.wanted);
        }
        EXPECT_LT(WorstDeviation(c, rows), k.ulps * X{std::numeric_limits<double>::epsilon()});
        if (k.module < 10) {
            EXPECT_EQ(FigureNames(*c.model), AttenuatorFigures);
        }
    }

    // The wanted loss of the converter is the module's own a.
    const Calculated conv = Calculate(18, {600, 150});
    const Evaluation e = Evaluate(Prepare(18, conv.inputs), RowsOf(18, conv.inputs, conv.outputs));
    EXPECT_EQ(FigureNames(*ModelOf(18)), (std::vector<std::string>{"Zin", "Zout", "loss"}));
    EXPECT_LE(UlpsApart(static_cast<double>(e.figures[2].wanted), conv.outputs[0]), 4);
    EXPECT_EQ(e.figures[2].unit, "dB");
}

// ---------------------------------------------------------------------------
// An independent check of every topology: each circuit's own netlist (its
// record's wiring), solved by nodal analysis (Gaussian elimination of the
// conductance matrix), with resistor values that are nowhere near ideal and
// all different, so that a resistor in the wrong place or a wrong reduction
// shows.

namespace {

struct Element {
    int a, b;
    int part;  // the model's part index; -1 for the meter (its resistance is an input)
};

// Node voltages (node `ref` at 0) of a resistor network with currents
// injected into nodes.
std::vector<X> Solve(int nodes, const std::vector<std::pair<std::pair<int, int>, X>>& resistors,
                     const std::vector<std::pair<int, X>>& injected, int ref = 0) {
    std::vector<std::vector<X>> g(nodes, std::vector<X>(nodes + 1, 0));
    for (const auto& [ends, r] : resistors) {
        const auto [a, b] = ends;
        g[a][a] += 1 / r;
        g[b][b] += 1 / r;
        g[a][b] -= 1 / r;
        g[b][a] -= 1 / r;
    }
    for (const auto& [n, i] : injected) g[n][nodes] += i;
    // The reference node's equation becomes V = 0.
    for (int j = 0; j <= nodes; ++j) g[ref][j] = 0;
    g[ref][ref] = 1;
    for (int col = 0; col < nodes; ++col) {
        int pivot = col;
        for (int r = col + 1; r < nodes; ++r)
            if (std::fabs(g[r][col]) > std::fabs(g[pivot][col])) pivot = r;
        std::swap(g[col], g[pivot]);
        for (int r = 0; r < nodes; ++r) {
            if (r == col) continue;
            const X f = g[r][col] / g[col][col];
            for (int j = col; j <= nodes; ++j) g[r][j] -= f * g[col][j];
        }
    }
    std::vector<X> v(nodes);
    for (int n = 0; n < nodes; ++n) v[n] = g[n][nodes] / g[n][n];
    return v;
}

enum class Kind {
    TwoPort,    // nodes 0 input bottom, 1 input top, 2 output top; `outMinus` output bottom
    Terminals,  // nodes 0, 1, 2 the terminals A, B, C
    Voltmeter,  // node 1 input, node 2 the meter's top, node 0 the return
    Ammeter,    // nodes 1 and 0 across the meter
    Divider,    // node 1 driven from an ideal source against node 0, node 2 the unloaded output
};

struct Netlist {
    std::uint8_t module;
    Kind kind;
    int nodes;
    int outMinus;
    std::vector<Element> elements;
    std::vector<int> partRows;  // the row each part belongs to
    std::vector<double> inputs;
    int sourceRow = -1, loadRow = -1;  // the input rows of the source's and the load's resistance
    bool converter = false;            // its figures: Zin, Zout and the loss
};

// The product's netlist in the solver's numbering: the source's minus (or
// terminal a) is node 0, its plus (b) node 1, the load's plus (c) node 2,
// inner nodes after them; the meter, where there is one, is the load.
Netlist FromWiring(std::uint8_t module, const netlist::Netlist& wiring, std::vector<double> inputs) {
    Netlist net{module, Kind::TwoPort, 0, 0, {}, {}, std::move(inputs)};
    std::vector<std::string_view> names;
    auto node = [&](std::string_view name) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return static_cast<int>(i);
        names.push_back(name);
        return static_cast<int>(names.size() - 1);
    };
    const netlist::Source& source = wiring.source;
    const netlist::Load& load = wiring.load;
    if (source.drive == netlist::Drive::None) {
        net.kind = Kind::Terminals;
        node("a"), node("b");
        for (int p = 0; p < wiring.count; ++p)
            if (wiring.resistors[p].from == "c" || wiring.resistors[p].to == "c") node("c");
    } else if (source.drive == netlist::Drive::Voltage && source.resistance < 0 && !load.Present()) {
        net.kind = Kind::Divider;
        node(source.minus), node(source.plus), node("out");
    } else {
        net.kind = source.resistance >= 0                        ? Kind::TwoPort
                   : source.drive == netlist::Drive::Voltage ? Kind::Voltmeter
                                                             : Kind::Ammeter;
        node(source.minus), node(source.plus);
        if (load.Present()) node(load.plus);
    }
    for (int p = 0; p < wiring.count; ++p) {
        const netlist::Resistor& r = wiring.resistors[p];
        net.elements.push_back({node(r.from), node(r.to), p});
        net.partRows.push_back(r.row);
    }
    if (net.kind == Kind::Voltmeter || net.kind == Kind::Ammeter)
        net.elements.push_back({node(load.plus), node(load.minus), -1});
    if (load.Present()) net.outMinus = node(load.minus);
    net.sourceRow = source.resistance;
    net.loadRow = load.resistance;
    const Model& m = *ModelOf(module);
    net.converter = m.figureCount == 3 && m.figures[2].scale == Scale::PowerDb;
    net.nodes = static_cast<int>(names.size());
    return net;
}

struct Solved {
    FigureValues measures{};
    std::vector<X> watts, volts;
};

Solved Analyse(const Netlist& net, std::span<const X> parts) {
    Inputs in{};
    for (std::size_t r = 0; r < net.inputs.size(); ++r) in[r] = net.inputs[r];
    auto network = [&](X meter) {
        std::vector<std::pair<std::pair<int, int>, X>> rs;
        for (const Element& e : net.elements) rs.push_back({{e.a, e.b}, e.part < 0 ? meter : parts[e.part]});
        return rs;
    };
    Solved s;
    auto watts = [&](const std::vector<X>& v, X scale) {
        std::vector<X> w(net.partRows.size());
        s.volts.assign(net.partRows.size(), 0);
        for (const Element& e : net.elements)
            if (e.part >= 0) {
                w[e.part] = std::pow((v[e.a] - v[e.b]) * scale, 2) / parts[e.part];
                s.volts[e.part] = std::fabs((v[e.a] - v[e.b]) * scale);
            }
        return w;
    };

    switch (net.kind) {
    case Kind::TwoPort: {
        // Attenuators: source and load Z, drive Uin. Converter: source Z1, load Z2.
        const bool converter = net.converter;
        const X zs = in[net.sourceRow], zl = in[net.loadRow];
        const int om = net.outMinus;
        // Source of 1 V behind zs, as a current source 1/zs in parallel with zs.
        auto forward = network(0);
        forward.push_back({{1, 0}, zs});
        forward.push_back({{2, om}, zl});
        const std::vector<X> v = Solve(net.nodes, forward, {{1, 1 / zs}});
        const X uin = v[1], uout = v[2] - v[om], iin = (1 - uin) / zs;
        // Zout: 1 A into the output, the input terminated in zs.
        auto backward = network(0);
        backward.push_back({{1, 0}, zs});
        const std::vector<X> b = Solve(net.nodes, backward, {{2, 1}, {om, -1}});
        const X zout = b[2] - b[om];
        if (converter)
            s.measures = {uin / iin, zout, zl / (4 * zs) / (uout * uout)};
        else
            s.measures = {uin / uout, uin / iin, zout};
        s.watts = watts(v, in[0] / uin);
        break;
    }
    case Kind::Terminals: {
        // Between two terminals with the third open: 1 A from one to the other.
        const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
        for (int k = 0; k < 3 && pairs[k][1] < net.nodes; ++k) {
            const std::vector<X> v = Solve(net.nodes, network(0), {{pairs[k][0], 1}}, pairs[k][1]);
            s.measures[k] = v[pairs[k][0]];
        }
        break;
    }
    case Kind::Divider: {
        // Inputs Uin first: 1 A into the driven node, scaled to Uin across it.
        const std::vector<X> v = Solve(net.nodes, network(0), {{1, 1}});
        const X scale = in[0] / v[1];
        // Rout: 1 A into the output with the source a short (its node tied
        // to the return through a resistor that carries no current).
        auto shorted = network(0);
        for (auto& [ends, r] : shorted) {
            if (ends.first == 1) ends.first = 0;
            if (ends.second == 1) ends.second = 0;
        }
        shorted.push_back({{1, 0}, 1});
        const std::vector<X> b = Solve(net.nodes, shorted, {{2, 1}});
        s.measures = {v[2] * scale, scale, b[2]};
        s.watts = watts(v, scale);
        break;
    }
    case Kind::Voltmeter: {
        // Inputs Uin, Uv, Rv: scaled to the meter showing Uv.
        const std::vector<X> v = Solve(net.nodes, network(in[2]), {{1, 1}});
        const X scale = in[1] / v[2];
        s.measures[0] = v[1] * scale;
        s.watts = watts(v, scale);
        break;
    }
    case Kind::Ammeter: {
        // Inputs Iin, Ia, Ra: scaled to the meter carrying Ia.
        const std::vector<X> v = Solve(net.nodes, network(in[2]), {{1, 1}});
        const X scale = in[1] / (v[1] / in[2]);
        s.measures[0] = scale;
        s.watts = watts(v, scale);
        break;
    }
    }
    return s;
}

}  // namespace

TEST(CircuitModel, ModelsAgreeWithNodalAnalysisOfTheirNetlists) {
    // Every circuit with figures, with the inputs of its example.
    std::vector<Netlist> nets;
    for (std::uint8_t module = 0; module < circuits::Count; ++module) {
        const circuits::Record& record = *circuits::Registry[module];
        if (record.model.figureCount == 0) continue;
        nets.push_back(FromWiring(module, record.wiring, {record.example.begin(), record.example.end()}));
    }
    ASSERT_GE(nets.size(), 15u);
    const PartValues values = {41.5L, 17.25L, 96, 8.2L, 130, 27, 3.3L};

    for (const Netlist& net : nets) {
        SCOPED_TRACE("module " + std::to_string(net.module));
        const Model& m = *ModelOf(net.module);
        ASSERT_EQ(std::size_t{m.partCount}, net.partRows.size());
        for (int p = 0; p < m.partCount; ++p) EXPECT_EQ(m.partRow[p], net.partRows[p]) << "part " << p;

        Inputs in{};
        for (std::size_t r = 0; r < net.inputs.size(); ++r) in[r] = net.inputs[r];
        const Circuit c = Prepare(net.module, in);
        FigureValues model;
        MeasureParts(c, values, model);
        const Solved want = Analyse(net, values);
        for (int f = 0; f < m.figureCount; ++f)
            EXPECT_LT(Relative(model[f], want.measures[f]), 1e-15L)
                << m.figures[f].name << ": model " << double(model[f]) << ", netlist " << double(want.measures[f]);
        if (m.power) {
            const Evaluation e = EvaluateParts(c, values);
            for (int p = 0; p < m.partCount; ++p)
                EXPECT_LT(Relative(e.partWatts[p], want.watts[p]), 1e-15L) << "power of part " << p;
        }
    }
}

// The parts of a pair share their row's power and voltage as the network
// built with both of them, each its own resistor, shows: a series pair in
// one row, a parallel pair in the next, a single part in the third.
TEST(CircuitModel, PartPowerAndVoltageAgreeWithNodalAnalysisOfTheBuiltNetwork) {
    int checked = 0;
    for (std::uint8_t module = 0; module < circuits::Count; ++module) {
        const circuits::Record& record = *circuits::Registry[module];
        if (!record.model.power || record.model.figureCount == 0) continue;
        const Inputs in = record.example;
        std::array<realisation::Assembly, MaxRows> ones;
        ones.fill(realisation::Assembly::Single(1));
        const realisation::Result ideal = realisation::Assess(module, in, ones);
        if (ideal.refusal.reason == realisation::Reason::NoResistors) continue;
        SCOPED_TRACE("module " + std::to_string(module));
        std::array<realisation::Assembly, MaxRows> typed{};
        for (int k = 0; k < ideal.rowCount; ++k) {
            const double v = ideal.rows[k].ideal;
            typed[k] = k % 3 == 0   ? realisation::Assembly::Pair(0.7 * v, 0.4 * v, realisation::Join::Series)
                       : k % 3 == 1 ? realisation::Assembly::Pair(1.6 * v, 2.9 * v, realisation::Join::Parallel)
                                    : realisation::Assembly::Single(1.2 * v);
        }
        const realisation::Result built = realisation::Assess(module, in, typed);
        ASSERT_TRUE(built.Ok());

        // The netlist with every physical resistor replaced by its parts.
        Netlist net = FromWiring(module, record.wiring, {record.example.begin(), record.example.end()});
        const std::vector<Element> wired = net.elements;
        net.elements.clear();
        net.partRows.clear();
        std::vector<X> values;
        std::vector<std::pair<int, int>> owner;  // (realised row k or -1, part 0 or 1) of each new part
        auto add = [&](int a, int b, X value, int k, int i) {
            net.elements.push_back({a, b, static_cast<int>(values.size())});
            net.partRows.push_back(0);
            values.push_back(value);
            owner.emplace_back(k, i);
        };
        for (const Element& e : wired) {
            if (e.part < 0) {
                net.elements.push_back(e);
                continue;
            }
            int k = 0;
            while (k < built.rowCount && built.rows[k].modelRow != record.model.partRow[e.part]) ++k;
            if (k == built.rowCount) {
                add(e.a, e.b, built.values[record.model.partRow[e.part]], -1, 0);
                continue;
            }
            const realisation::Assembly& a = built.rows[k].parts;
            if (a.join == realisation::Join::Single) {
                add(e.a, e.b, a.first, k, 0);
            } else if (a.join == realisation::Join::Parallel) {
                add(e.a, e.b, a.first, k, 0);
                add(e.a, e.b, a.second, k, 1);
            } else {
                const int inner = net.nodes++;
                add(e.a, inner, a.first, k, 0);
                add(inner, e.b, a.second, k, 1);
            }
        }
        const Solved want = Analyse(net, values);

        for (int k = 0; k < built.rowCount; ++k) {
            const realisation::RowResult& row = built.rows[k];
            for (int i = 0; i < row.parts.Parts(); ++i) {
                X watts = 0, volts = 0;
                for (std::size_t p = 0; p < values.size(); ++p)
                    if (owner[p] == std::pair{k, i}) {
                        watts = std::max(watts, want.watts[p]);
                        volts = std::max(volts, want.volts[p]);
                    }
                EXPECT_LT(Relative(row.partWatts[i], watts), 1e-12L) << row.symbol << " part " << i;
                EXPECT_LT(Relative(row.partVolts[i], volts), 1e-12L) << row.symbol << " part " << i;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 20);
}

// ---------------------------------------------------------------------------

// Worked by hand, one circuit of each kind: attenuator, dividers, meters, wire.
TEST(CircuitModel, PowerOfHandWorkedCases) {
    struct Case {
        const char* what;
        std::uint8_t module;
        std::vector<double> inputs;
        std::vector<X> rowWatts;
    };
    const std::vector<Case> cases = {
        // 10 V into Zin = 50 Ω: 0.2 A through the input arm, 0.2²·450/11 = 18/11 W;
        // (20/11 V)² across R2 = 1000/99 Ω gives 18/55 W; the output arm carries
        // 1 V/50 Ω, 0.02²·450/11 = 9/550 W, less than its twin.
        {"T pad", 0, {10, 1, 50}, {18.0L / 11, 18.0L / 55}},
        // 12 V across 3 kΩ: 4 mA.
        {"voltage divider", 11, {12, 1000, 2000}, {0.016L, 0.032L}},
        // 1 A into 100 Ω || 300 Ω: 75 V across both.
        {"current divider", 12, {1, 100, 300}, {56.25L, 18.75L}},
        // Rm = 9 kΩ carries the meter's 1 V/1 kΩ = 1 mA.
        {"voltmeter", 13, {10, 1, 1000}, {0.009L}},
        // Rs = 1 Ω has the meter's 0.25 A·3 Ω = 0.75 V across it.
        {"ammeter", 14, {1, 0.25, 3}, {0.5625L}},
        // 1000 mA through 0.1 Ω.
        {"wire", 19, {1000, 0.1}, {0.1L}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Calculated calc = Calculate(k.module, k.inputs);
        const Evaluation e = Evaluate(Prepare(k.module, calc.inputs), RowsOf(k.module, calc.inputs, calc.outputs));
        for (std::size_t r = 0; r < k.rowWatts.size(); ++r)
            EXPECT_LT(Relative(e.rowWatts[r], k.rowWatts[r]), 1e-15L) << "row " << r << ": " << double(e.rowWatts[r]);
    }
    const Evaluation t = Evaluate(Prepare(0, {10, 1, 50}), {450.0L / 11, 1000.0L / 99});
    EXPECT_LT(Relative(t.partWatts[1], 9.0L / 550), 1e-15L);

    // No power: the lattice's termination R3, and the circuits without a power model.
    EXPECT_TRUE(HasPower(*ModelOf(3), 1));
    EXPECT_FALSE(HasPower(*ModelOf(3), 2));
    EXPECT_TRUE(std::isnan(Evaluate(Prepare(3, {10, 1, 50}), {450.0L / 11, 550.0L / 9, 50}).rowWatts[2]));
    for (std::uint8_t m : {10, 15, 16, 17, 18}) EXPECT_FALSE(HasPower(*ModelOf(m), 0)) << "module " << int(m);
}

// A 20 dB, 50 Ω T pad with 1 % parts (R1 = 450/11 Ω in both arms, R2 =
// 1000/99 Ω), worked by hand:
//
// K = Uin/Uout = (1 + Ra/R2)(1 + Rb/Z) + Ra/Z rises with either arm and falls
// with the shunt.
//   Largest: arms 1.01·450/11 = 909/22, shunt 0.99·1000/99 = 10:
//   K = (1 + 909/220)(1 + 909/1100) + 909/1100 = 2468141/242000 = 10.198930,
//   20·lg K = 20.171092 dB.
//   Smallest: arms 0.99·450/11 = 81/2, shunt 1.01·1000/99 = 1010/99:
//   K = (1 + 8019/2020)(1 + 81/100) + 81/100 = 1980679/202000 = 9.8053416,
//   20·lg K = 19.829255 dB.
// Zin = Ra + R2·(Rb + Z)/(R2 + Rb + Z) rises with every resistor.
//   Smallest, all at −1 %: 81/2 + 10·(181/2)/(201/2) = 19901/402 = 49.504975 Ω.
//   Largest, all at +1 %: 909/22 + (1010/99)·(2009/22)/(1010/99 + 2009/22)
//   = 2029999/40202 = 50.494975 Ω.
// Zout: the same, the pad being symmetric.
TEST(CircuitModel, ToleranceOfATPadWorkedByHand) {
    const Calculated calc = Calculate(0, {10, 1, 50});
    const Circuit c = Prepare(0, calc.inputs);
    const Spread s = Tolerance(c, RowsOf(0, calc.inputs, calc.outputs), 0.01L);
    const X kmax = 2468141.0L / 242000, kmin = 1980679.0L / 202000;
    EXPECT_LT(Relative(s.figures[0].min, 20 * std::log10(kmin)), 1e-14L) << double(s.figures[0].min);
    EXPECT_LT(Relative(s.figures[0].max, 20 * std::log10(kmax)), 1e-14L) << double(s.figures[0].max);
    for (int f : {1, 2}) {
        EXPECT_LT(Relative(s.figures[f].min, 19901.0L / 402), 1e-14L) << double(s.figures[f].min);
        EXPECT_LT(Relative(s.figures[f].max, 2029999.0L / 40202), 1e-14L) << double(s.figures[f].max);
    }
}

// Where the resistors are inputs, the module's outputs spread: recomputed by
// its own formula from the resistors at the corners.
TEST(CircuitModel, ToleranceOfOutputsOfResistorInputs) {
    struct Case {
        const char* what;
        std::uint8_t module;
        std::vector<double> inputs;
        std::vector<Range> outputs;
    };
    const std::vector<Case> cases = {
        // Rs and Rp scale with both resistors alike.
        {"series and parallel", 10, {100, 300}, {{396, 404}, {74.25L, 75.75L}}},
        // Uout = 12·R2/(R1 + R2): lowest with R1 high and R2 low.
        {"voltage divider", 11, {12, 1000, 2000}, {{12 * 1980.0L / 2990, 12 * 2020.0L / 3010}}},
        // Iout = Iin·R1/(R1 + R2): lowest with R1 low and R2 high.
        {"current divider", 12, {1, 100, 300}, {{99.0L / 402, 101.0L / 398}}},
        // Rx = R1·R2/R3.
        {"bridge", 17, {100, 200, 50}, {{400 * 0.99L * 0.99L / 1.01L, 400 * 1.01L * 1.01L / 0.99L}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Inputs in{};
        for (std::size_t r = 0; r < k.inputs.size(); ++r) in[r] = k.inputs[r];
        const Circuit c = Prepare(k.module, in);
        ASSERT_EQ(std::size_t{c.model->spreadOutputs}, k.outputs.size());
        // Rows from the inputs: these modules' resistors are inputs.
        const Spread s = Tolerance(c, RowsOf(k.module, in, {}), 0.01L);
        for (std::size_t o = 0; o < k.outputs.size(); ++o) {
            EXPECT_LT(Relative(s.outputs[o].min, k.outputs[o].min), 1e-15L) << double(s.outputs[o].min);
            EXPECT_LT(Relative(s.outputs[o].max, k.outputs[o].max), 1e-15L) << double(s.outputs[o].max);
        }
    }
}

// ---------------------------------------------------------------------------

// Uout above Uin gives negative resistors; they evaluate like any others, and
// the identities of the sections hold for them too.
TEST(CircuitModel, NegativeResistorsEvaluate) {
    for (std::uint8_t m = 0; m < 10; ++m) {
        SCOPED_TRACE("module " + std::to_string(m));
        const Calculated calc = Calculate(m, {1, 2, 50});
        const Circuit c = Prepare(m, calc.inputs);
        const RowValues rows = RowsOf(m, calc.inputs, calc.outputs);
        bool negative = false;
        for (int r = 0; r < c.model->rowCount; ++r) negative = negative || rows[r] < 0;
        EXPECT_TRUE(negative);
        const Evaluation e = Evaluate(c, rows);
        EXPECT_NEAR(static_cast<double>(e.figures[0].achieved), 20 * std::log10(0.5), 1e-12);
        EXPECT_NEAR(static_cast<double>(e.figures[1].achieved), 50, 1e-12);
        const Spread s = Tolerance(c, rows, 0.05L);
        EXPECT_LE(s.figures[1].min, s.figures[1].max);
    }
    // Meters below their own range.
    for (auto [module, inputs] : {std::pair<std::uint8_t, std::vector<double>>{13, {1, 2, 1000}}, {14, {1, 2, 3}}}) {
        const Calculated calc = Calculate(module, inputs);
        const Circuit c = Prepare(module, calc.inputs);
        const RowValues rows = RowsOf(module, calc.inputs, calc.outputs);
        EXPECT_LT(rows[0], 0);
        const Evaluation e = Evaluate(c, rows);
        EXPECT_NEAR(static_cast<double>(e.figures[0].achieved), 1, 1e-12);
        EXPECT_LT(e.rowWatts[0], 0);
        Tolerance(c, rows, 0.05L);
    }
}

// Figures that are no finite number: no impedance, no input voltage, a
// negative voltage ratio, a lattice whose arms are all equal.
TEST(CircuitModel, FiguresThatAreNotFinite) {
    // Z = 0: every resistor 0, nothing to measure.
    const Calculated zero = Calculate(0, {10, 1, 0});
    const Circuit cz = Prepare(0, zero.inputs);
    const RowValues rz = RowsOf(0, zero.inputs, zero.outputs);
    const Evaluation ez = Evaluate(cz, rz);
    EXPECT_FALSE(std::isfinite(ez.figures[1].achieved));
    EXPECT_EQ(ez.figures[1].wanted, 0);
    EXPECT_EQ(WorstDeviation(cz, rz), std::numeric_limits<X>::infinity());
    const Spread sz = Tolerance(cz, rz, 0.01L);
    EXPECT_TRUE(std::isnan(sz.figures[1].min) && std::isnan(sz.figures[1].max));

    // Uin = 0: the bridged T calculates, but no attenuation is wanted in dB.
    const Calculated none = Calculate(4, {0, 1, 50});
    const Evaluation en = Evaluate(Prepare(4, none.inputs), RowsOf(4, none.inputs, none.outputs));
    EXPECT_FALSE(std::isfinite(en.figures[0].wanted));
    EXPECT_FALSE(std::isfinite(en.figures[0].achieved));

    // K = −1: the L-section (a) inverts; 20·lg of a negative ratio is none.
    const Calculated inv = Calculate(6, {-1, 1, 50});
    const Circuit ci = Prepare(6, inv.inputs);
    const Evaluation ei = Evaluate(ci, RowsOf(6, inv.inputs, inv.outputs));
    EXPECT_TRUE(std::isnan(ei.figures[0].wanted));
    EXPECT_TRUE(std::isnan(ei.figures[0].achieved));
    EXPECT_NEAR(static_cast<double>(ei.figures[1].achieved), 50, 1e-12);

    // A lattice with R1 = R2 is a balanced bridge: no output at all.
    const Evaluation el = Evaluate(Prepare(3, {10, 1, 50}), {50, 50, 50});
    EXPECT_TRUE(std::isinf(el.figures[0].achieved));
    EXPECT_NEAR(static_cast<double>(el.figures[1].achieved), 50, 1e-12);
}
