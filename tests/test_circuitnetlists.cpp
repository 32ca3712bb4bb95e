// The circuit models against the nodal analysis of each circuit's own
// netlist (modules/nodal.h): every figure through its probe, the power of
// every part, and the power and voltage of every part of a built network.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "calculation/network.h"
#include "modules/circuitmodel.h"
#include "modules/circuits.h"
#include "modules/nodal.h"
#include "modules/realisation.h"
#include "support/circuitat.h"

using namespace circuitmodel;

// An independent check of every topology: each circuit's own netlist (its
// record's wiring) solved by nodal analysis, with the values the module
// calculates and with resistor values that are nowhere near ideal and all
// different, so that a resistor in the wrong place or a wrong reduction
// shows.

namespace {

X Relative(X a, X b) { return std::fabs(a - b) / std::fabs(b); }

// What the record's figures and power assume, its source's value in volts
// or amperes (the wire's current is typed in mA).
nodal::Conditions ConditionsOf(const circuits::Record& record, const Inputs& in) {
    const netlist::Source& source = record.wiring.source;
    const X unit =
        source.value >= 0 ? calculation::InBaseUnit(1, record.unit->Inputs().at(source.value).Unit()) : 1;
    return nodal::ConditionsOf(record.wiring, in, unit);
}

std::span<const FigureKind> FiguresOf(const Model& m) { return {m.figures.data(), m.figureCount}; }

// The module's own results at its inputs, as part values.
PartValues CalculatedParts(std::uint8_t module, const Inputs& in) {
    moduleframe::Values out{};
    EXPECT_TRUE(circuits::Find(module)->unit->Evaluate(in, out)) << "module " << int(module);
    return Parts(CircuitAt(module).model, RowsOf(CircuitAt(module).model, in, out));
}

}  // namespace

// Every circuit of the registry with its example's inputs: its closed forms
// (the figures, shown and in their measures, and the power of each part)
// against the nodal analysis, figure by figure through their probes.
TEST(CircuitModel, ModelsAgreeWithNodalAnalysisOfTheirNetlists) {
    const PartValues odd = {41.5L, 17.25L, 96, 8.2L, 130, 27, 3.3L};
    int figures = 0, powers = 0;
    for (std::uint8_t module = 0; module < circuits::Count; ++module) {
        const circuits::Record& record = *circuits::Registry[module];
        const Model& m = record.model;
        SCOPED_TRACE("module " + std::to_string(module));
        ASSERT_EQ(m.partCount, record.wiring.count);
        for (int p = 0; p < m.partCount; ++p) EXPECT_EQ(m.partRow[p], record.wiring.resistors[p].row) << "part " << p;

        const Inputs in = record.example;
        const Circuit c = Prepare(CircuitAt(module), in);
        const nodal::Conditions conditions = ConditionsOf(record, in);
        for (const PartValues& values : {CalculatedParts(module, in), odd}) {
            SCOPED_TRACE(values == odd ? "odd values" : "the module's values");
            const nodal::Network network = nodal::NetworkOf(record.wiring, values);
            const nodal::Analysis want = nodal::Analyse(network, conditions, FiguresOf(m));
            FigureValues model;
            MeasureParts(c, values, model);
            const Evaluation e = EvaluateParts(c, values);
            for (int f = 0; f < m.figureCount; ++f) {
                const FigureKind& kind = m.figures[f];
                ASSERT_NE(kind.probe.kind, netlist::ProbeKind::None) << kind.name << " has no probe";
                ASSERT_TRUE(nodal::Measure(network, conditions, kind.probe))
                    << kind.name << ": its probe cannot be computed on the netlist";
                // A voltage near nil (a balanced bridge's) against the source's.
                const X floor = kind.probe.kind == netlist::ProbeKind::NodeVoltage ? conditions.source : 0;
                const auto near = [floor](X a, X b) { return std::fabs(a - b) / std::max(std::fabs(b), floor); };
                EXPECT_LT(near(model[f], want.figures[f]), 1e-15L)
                    << kind.name << ": model " << double(model[f]) << ", netlist " << double(want.figures[f]);
                EXPECT_LT(near(e.figures[f].achieved, Shown(kind.scale, want.figures[f])), 1e-15L) << kind.name;
                ++figures;
            }
            EXPECT_TRUE(want.complete);
            if (!m.power) continue;
            // The module's own values leave some parts almost without current
            // (the arms of a bridged T): their power is compared with the
            // circuit's.
            X total = 0;
            for (int p = 0; p < m.partCount; ++p) total += std::fabs(want.parts.watts[p]);
            const X floor = values == odd ? 0 : total;
            for (int p = 0; p < m.partCount; ++p) {
                const X scale = std::max(std::fabs(want.parts.watts[p]), floor);
                EXPECT_LT(std::fabs(e.partWatts[p] - want.parts.watts[p]) / scale, 1e-15L)
                    << "power of part " << p << ": model " << double(e.partWatts[p]) << ", netlist "
                    << double(want.parts.watts[p]);
                ++powers;
            }
        }
    }
    EXPECT_GT(figures, 0);
    EXPECT_GT(powers, 0);
}

namespace {

// What each part of a built network takes by nodal analysis of the netlist
// with every part its own resistor: by (the netlist's resistor, the part of
// its assembly: 0, or 1 for a pair's second), its power and the voltage
// across it.
std::map<std::pair<int, int>, std::pair<X, X>> PartsByNodalAnalysis(const circuits::Record& record, const Inputs& in,
                                                                     const realisation::Result& built) {
    std::vector<netlist::Resistor> resistors;
    std::vector<X> values;
    std::deque<std::string> inner;           // the nodes inside series pairs
    std::vector<std::pair<int, int>> owner;  // (netlist resistor, part) of each resistor analysed
    auto add = [&](std::string_view a, std::string_view b, X value, int p, int i) {
        resistors.push_back({a, b, 0});
        values.push_back(value);
        owner.emplace_back(p, i);
    };
    for (int p = 0; p < record.wiring.count; ++p) {
        const netlist::Resistor& r = record.wiring.resistors[p];
        int k = 0;
        while (k < built.rowCount && built.rows[k].modelRow != r.row) ++k;
        if (k == built.rowCount) {
            add(r.from, r.to, built.values[r.row], p, -1);
            continue;
        }
        // A chain's elements in series, each one part or a pair.
        const realisation::Assembly& a = built.rows[k].parts;
        std::string_view from = r.from;
        for (int link = 0; link < a.chain; ++link) {
            const std::string_view to =
                link + 1 == a.chain ? r.to : inner.emplace_back("link " + std::to_string(p) + "." + std::to_string(link));
            const int part = link * a.Halves();
            if (a.join == realisation::Join::Single) {
                add(from, to, a.first, p, part);
            } else if (a.join == realisation::Join::Parallel) {
                add(from, to, a.first, p, part);
                add(from, to, a.second, p, part + 1);
            } else {
                const std::string& m = inner.emplace_back("pair " + std::to_string(p) + "." + std::to_string(link));
                add(from, m, a.first, p, part);
                add(m, to, a.second, p, part + 1);
            }
            from = to;
        }
    }
    const nodal::Network network{resistors, values, record.wiring.source, record.wiring.load, record.wiring.sense};
    const nodal::Analysis want = nodal::Analyse(network, ConditionsOf(record, in), FiguresOf(record.model));
    EXPECT_TRUE(want.complete);
    std::map<std::pair<int, int>, std::pair<X, X>> parts;
    for (std::size_t q = 0; q < owner.size(); ++q) parts[owner[q]] = {want.parts.watts[q], std::fabs(want.parts.volts[q])};
    return parts;
}

// Every part of every position against the nodal analysis, with the class
// that its own power and voltage need; the number of parts checked.
int CheckPositions(const circuits::Record& record, const Inputs& in, const realisation::Result& built) {
    const auto want = PartsByNodalAnalysis(record, in, built);
    int checked = 0;
    for (int p = 0; p < built.positionCount; ++p) {
        const realisation::Position& at = built.positions[p];
        const realisation::RowResult& row = built.rows[at.row];
        EXPECT_EQ(record.wiring.resistors[at.part].row, row.modelRow);
        for (int i = 0; i < row.parts.Parts(); ++i) {
            const auto [watts, volts] = want.at({at.part, i});
            const realisation::PartLoad& part = at.parts[i % row.parts.Halves()];
            EXPECT_LT(Relative(part.watts, watts), 1e-12L) << row.symbol << " position " << int(at.copy) << " part " << i;
            EXPECT_LT(Relative(part.volts, volts), 1e-12L) << row.symbol << " position " << int(at.copy) << " part " << i;
            const realisation::Rating rating = realisation::RatingFor(watts, volts);
            EXPECT_EQ(part.rating.watts, rating.watts);
            EXPECT_EQ(part.rating.volts, rating.volts);
            ++checked;
        }
    }
    return checked;
}

}  // namespace

// Every physical resistor is a position of its own: its parts take what the
// network built with them, each part its own resistor, shows there. A
// series pair in one row, a chain of three parallel pairs in the next, a
// single part or a chain of four in the third, for every circuit with power.
TEST(CircuitModel, PartPowerAndVoltageOfEveryPositionAgreeWithNodalAnalysis) {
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
            if (k == 1) typed[k].chain = 3;  // a chain of three parallel pairs
            if (k == 2) typed[k] = {realisation::Join::Single, 0.3 * v, 0, 4};
        }
        const realisation::Result built = realisation::Assess(CircuitAt(module), in, typed);
        ASSERT_TRUE(built.Ok());
        int parts = 0;
        for (int k = 0; k < built.rowCount; ++k) parts += built.rows[k].count * built.rows[k].parts.Parts();
        EXPECT_EQ(CheckPositions(record, in, built), parts);
        checked += parts;
    }
    EXPECT_GT(checked, 20);
}

// The T pad of 20 dB at 50 Ω in E24 with two parts: R1 stands in the input
// arm and, as R1_2, in the output arm, which takes a hundredth of its power;
// each position gets the power, voltage and class of its own.
TEST(CircuitModel, EachArmOfTheTPadIsRatedForItsOwnPower) {
    const circuits::Record& record = CircuitAt(0);
    const Inputs in{10, 1, 50};
    const realisation::Result built = realisation::Realise(record, in, {eseries::Series::E24, 2});
    ASSERT_TRUE(built.Ok());
    ASSERT_EQ(built.positionCount, 3);
    EXPECT_EQ(CheckPositions(record, in, built), built.partCount);
    std::array<const realisation::Position*, 2> arms{};
    for (int p = 0; p < built.positionCount; ++p)
        if (built.rows[built.positions[p].row].symbol == "R1") arms[built.positions[p].copy] = &built.positions[p];
    ASSERT_TRUE(arms[0] && arms[1]);
    EXPECT_GT(arms[0]->watts, 50 * arms[1]->watts);  // the input arm carries the source's power
    EXPECT_NE(arms[0]->parts[0].rating.watts, arms[1]->parts[0].rating.watts);
}

// 1000 V to 5 V at 100 µA: 995 V across R1, which no part of a class up to
// 1 W takes. R1 becomes a chain of parts of at most 200 V each, and every
// part, checked against the nodal analysis, stays within its class.
TEST(CircuitModel, AHighVoltageRowIsAChainOfPartsWithinTheirClass) {
    const circuits::Record& record = *circuits::ById("divider-from-voltages");
    const Inputs in{1000, 5, 100e-6};
    for (const int parts : {1, 2}) {
        const realisation::Result built = realisation::Realise(record, in, {eseries::Series::E96, parts});
        ASSERT_TRUE(built.Ok());
        EXPECT_EQ(built.met, parts == 2);
        EXPECT_EQ(CheckPositions(record, in, built), built.partCount);
        const realisation::RowResult& r1 = built.rows[0];
        ASSERT_EQ(r1.symbol, "R1");
        EXPECT_EQ(r1.parts.chain, 5);
        EXPECT_EQ(built.rows[1].parts.chain, 1);
        for (int p = 0; p < built.positionCount; ++p) {
            const realisation::Position& at = built.positions[p];
            for (int i = 0; i < built.rows[at.row].parts.Halves(); ++i) {
                const realisation::PartLoad& part = at.parts[i];
                ASSERT_TRUE(part.rating.Found());
                EXPECT_LE(part.rating.watts, 1);
                EXPECT_GE(part.rating.volts, part.volts);
                EXPECT_GE(part.rating.watts, 2 * part.watts);
            }
        }
    }
}

// The evaluator on circuits worked by hand: each kind of probe, a floating
// part, a short, and the probes it cannot compute.
TEST(NodalAnalysis, ProbesOfHandWorkedCircuits) {
    using netlist::Termination;
    // A source of 10 V behind 50 Ω into 100 Ω in series with 100 Ω, loaded
    // with 50 Ω: the output arm and the load are 100/3 Ω.
    const std::array<netlist::Resistor, 2> ladder = {{{"in", "out", 0}, {"out", "0", 1}}};
    const std::array<X, 2> ohms = {100, 100};
    const nodal::Network net{ladder, ohms, {netlist::Drive::Voltage, "in", "0", 0, 1}, {"out", "0", 2}};
    nodal::Conditions c;
    c.source = 10;
    c.sourceResistance = 50;
    c.load = 50;
    c.in[3] = 2;
    struct Case {
        const char* what;
        netlist::Probe probe;
        X value;
    };
    const X shunt = 100.0L * 50 / 150;  // the output arm with the load
    const std::vector<Case> cases = {
        {"K", netlist::VoltageRatio(), (100 + shunt) / shunt},
        {"Zin", netlist::PortResistance("in", "0", Termination::Load), 100 + shunt},
        // Back into the output: 100 Ω to ground, and 100 Ω + 50 Ω of the source.
        {"Zout", netlist::PortResistance("out", "0", Termination::Source), 100.0L * 150 / 250},
        {"source current", netlist::SourceCurrent(), 10 / (100 + shunt)},
        {"Uout", netlist::NodeVoltage("out", "0"), 10 * shunt / (100 + shunt)},
        {"between", netlist::Resistance("in", "0"), 200},
        // The load reads 2 V (row 3) at the drive K·2, 2/50 A at (K·2/50)·50.
        {"voltmeter", netlist::LoadVoltageDrive(3), 2 * (100 + shunt) / shunt},
        {"ammeter", netlist::LoadCurrentDrive(3), 2 * 50 * (100 + shunt) / shunt},
        // E = 1 + 50·I; E²/200 over Uout²/50.
        {"loss", netlist::AvailablePowerLoss(),
         [&] {
             const X i = 1 / (100 + shunt), e = 1 + 50 * i, u = shunt * i;
             return (e * e / 200) / (u * u / 50);
         }()},
    };
    for (const Case& k : cases) {
        const std::optional<X> m = nodal::Measure(net, c, k.probe);
        ASSERT_TRUE(m) << k.what;
        EXPECT_LT(Relative(*m, k.value), 1e-17L) << k.what << ": " << double(*m) << ", worked " << double(k.value);
    }

    // Power at 10 V: 10/(100 + shunt) A through the series arm.
    const nodal::Operating at = nodal::At(net, c, 10);
    const X i = 10 / (100 + shunt);
    EXPECT_LT(Relative(at.watts[0], i * i * 100), 1e-17L);
    EXPECT_LT(Relative(at.volts[1], i * shunt), 1e-17L);

    // An ideal source zeroed is a short; a current source zeroed is open.
    nodal::Conditions ideal = c;
    ideal.sourceResistance = 0;
    const netlist::Probe back = netlist::PortResistance("out", "0", Termination::Source);
    EXPECT_LT(Relative(*nodal::Measure(net, ideal, back), 50), 1e-17L);
    nodal::Network current = net;
    current.source.drive = netlist::Drive::Current;
    EXPECT_LT(Relative(*nodal::Measure(current, ideal, back), 100), 1e-17L);

    // What it cannot compute: no probe, a node the network lacks, a load
    // that is not there.
    nodal::Network unloaded = net;
    unloaded.load = {};
    EXPECT_FALSE(nodal::Measure(net, c, {}));
    EXPECT_FALSE(nodal::Measure(net, c, netlist::NodeVoltage("m", "0")));
    EXPECT_FALSE(nodal::Measure(unloaded, c, netlist::VoltageRatio()));
    EXPECT_FALSE(nodal::Measure(unloaded, c, netlist::PortResistance("in", "0", Termination::Load)));
    EXPECT_FALSE(nodal::Analyse(net, c, std::array<FigureKind, 1>{}).complete);
}
