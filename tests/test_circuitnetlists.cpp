// The circuit models against a nodal analysis of each circuit's own netlist:
// its figures and power, and the power and voltage of every part of a built
// network.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modules/circuitmodel.h"
#include "modules/circuits.h"
#include "modules/realisation.h"
#include "support/circuitat.h"

using namespace circuitmodel;

// An independent check of every topology: each circuit's own netlist (its
// record's wiring), solved by nodal analysis (Gaussian elimination of the
// conductance matrix), with resistor values that are nowhere near ideal and
// all different, so that a resistor in the wrong place or a wrong reduction
// shows.

namespace {

X Relative(X a, X b) { return std::fabs(a - b) / std::fabs(b); }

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
    const Model& m = CircuitAt(module).model;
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
        const Model& m = CircuitAt(net.module).model;
        ASSERT_EQ(std::size_t{m.partCount}, net.partRows.size());
        for (int p = 0; p < m.partCount; ++p) EXPECT_EQ(m.partRow[p], net.partRows[p]) << "part " << p;

        Inputs in{};
        for (std::size_t r = 0; r < net.inputs.size(); ++r) in[r] = net.inputs[r];
        const Circuit c = Prepare(CircuitAt(net.module), in);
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
        const realisation::Result ideal = realisation::Assess(CircuitAt(module), in, ones);
        if (ideal.refusal.reason == realisation::Reason::NoResistors) continue;
        SCOPED_TRACE("module " + std::to_string(module));
        std::array<realisation::Assembly, MaxRows> typed{};
        for (int k = 0; k < ideal.rowCount; ++k) {
            const double v = ideal.rows[k].ideal;
            typed[k] = k % 3 == 0   ? realisation::Assembly::Pair(0.7 * v, 0.4 * v, realisation::Join::Series)
                       : k % 3 == 1 ? realisation::Assembly::Pair(1.6 * v, 2.9 * v, realisation::Join::Parallel)
                                    : realisation::Assembly::Single(1.2 * v);
        }
        const realisation::Result built = realisation::Assess(CircuitAt(module), in, typed);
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

