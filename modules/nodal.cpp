#include "nodal.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string_view>
#include <utility>

namespace nodal {
namespace {

constexpr X NaN = std::numeric_limits<X>::quiet_NaN();

// Modified nodal analysis of resistors, ideal voltage sources and injected
// currents. Unknowns: every node's voltage, then the current of each
// voltage source, out of its plus node into the circuit. One node of each
// connected part of the circuit is its reference, at 0 V: the node "0"
// where that part has it.
class Solver {
public:
    // The node of that name, made where there is none yet.
    int Node(std::string_view name) {
        if (const int n = Find(name); n >= 0) return n;
        names.push_back(name);
        return static_cast<int>(names.size() - 1);
    }
    // An existing node, or -1.
    int Find(std::string_view name) const {
        for (std::size_t n = 0; n < names.size(); ++n)
            if (names[n] == name) return static_cast<int>(n);
        return -1;
    }
    void Resistor(int a, int b, X ohms) {
        if (ohms == 0)
            Voltage(a, b, 0);  // a short
        else
            resistors.push_back({a, b, ohms});
    }
    // Its index among the voltage sources.
    int Voltage(int plus, int minus, X volts) {
        sources.push_back({plus, minus, volts});
        return static_cast<int>(sources.size() - 1);
    }
    // `amperes` into `into`, out of `from`, from outside the circuit.
    void Current(int into, int from, X amperes) { currents.push_back({into, from, amperes}); }
    // An ideal amplifier that drives `drive` against `ground`, whatever
    // current it takes, until `sense` stands at `volts` above `ground`.
    void Hold(int drive, int ground, int sense, X volts) { holders.push_back({drive, ground, sense, volts}); }

    void Solve() {
        const int n = static_cast<int>(names.size());
        const int size = n + static_cast<int>(sources.size() + holders.size());
        std::vector<std::vector<X>> g(size, std::vector<X>(size + 1, 0));
        for (const Element& r : resistors) {
            const X c = 1 / r.value;
            g[r.a][r.a] += c;
            g[r.b][r.b] += c;
            g[r.a][r.b] -= c;
            g[r.b][r.a] -= c;
        }
        for (const Element& i : currents) {
            g[i.a][size] += i.value;
            g[i.b][size] -= i.value;
        }
        for (std::size_t k = 0; k < sources.size(); ++k) {
            const Element& s = sources[k];
            const int row = n + static_cast<int>(k);
            g[s.a][row] -= 1;
            g[s.b][row] += 1;
            g[row][s.a] = 1;
            g[row][s.b] = -1;
            g[row][size] = s.value;
        }
        // A holder's current flows into its drive node; its row holds the
        // sense node.
        for (std::size_t k = 0; k < holders.size(); ++k) {
            const Holder& h = holders[k];
            const int row = n + static_cast<int>(sources.size() + k);
            g[h.drive][row] -= 1;
            g[h.ground][row] += 1;
            g[row][h.sense] = 1;
            g[row][h.ground] = -1;
            g[row][size] = h.value;
        }
        // A reference's equation becomes V = 0.
        for (int ref : References()) {
            std::fill(g[ref].begin(), g[ref].end(), X{0});
            g[ref][ref] = 1;
        }
        for (int col = 0; col < size; ++col) {
            int pivot = col;
            for (int r = col + 1; r < size; ++r)
                if (std::fabs(g[r][col]) > std::fabs(g[pivot][col])) pivot = r;
            std::swap(g[col], g[pivot]);
            for (int r = 0; r < size; ++r) {
                if (r == col || g[r][col] == 0) continue;
                const X f = g[r][col] / g[col][col];
                for (int j = col; j <= size; ++j) g[r][j] -= f * g[col][j];
            }
        }
        solution.resize(size);
        for (int r = 0; r < size; ++r) solution[r] = g[r][size] / g[r][r];
    }

    X V(int node) const { return solution[node]; }
    X Across(int plus, int minus) const { return V(plus) - V(minus); }
    // The current of voltage source k out of its plus node into the circuit.
    X SourceCurrent(int k) const { return solution[names.size() + k]; }

private:
    struct Element {
        int a, b;
        X value;
    };
    struct Holder {
        int drive, ground, sense;
        X value;
    };

    // One node of each connected part: the node "0" where it has one, else
    // its first.
    std::vector<int> References() const {
        std::vector<int> root(names.size());
        std::iota(root.begin(), root.end(), 0);
        auto find = [&](int x) {
            while (root[x] != x) x = root[x] = root[root[x]];
            return x;
        };
        auto join = [&](int a, int b) {
            a = find(a), b = find(b);
            if (a == b) return;
            if (names[b] == "0" || (names[a] != "0" && b < a)) std::swap(a, b);
            root[b] = a;
        };
        for (const Element& r : resistors) join(r.a, r.b);
        for (const Element& s : sources) join(s.a, s.b);
        for (const Holder& h : holders) join(h.drive, h.ground), join(h.sense, h.ground);
        std::vector<int> refs;
        for (int x = 0; x < static_cast<int>(names.size()); ++x)
            if (find(x) == x) refs.push_back(x);
        return refs;
    }

    std::vector<std::string_view> names;
    std::vector<Element> resistors, sources, currents;
    std::vector<Holder> holders;
    std::vector<X> solution;
};

enum class SourceAs { Absent, Zeroed, Driving };

// The network in a solver: its resistors, the source as asked, the load
// where asked, and the sense (a 0 V source) always. Every node of the
// network, the source and the load has its number before anything else is
// added.
struct Arrangement {
    Solver solver;
    int plus = -1, minus = -1;          // the source's terminals; -1: no source
    int loadPlus = -1, loadMinus = -1;  // -1: no load
    int driving = -1;                   // the voltage source that drives, if one does
    bool regulated = false;             // a regulator drives

    Arrangement(const Network& net, const Conditions& c, SourceAs source, bool load, X drive = 0) {
        std::vector<int> ends;
        for (const netlist::Resistor& r : net.resistors) {
            ends.push_back(solver.Node(r.from));
            ends.push_back(solver.Node(r.to));
        }
        const netlist::Source& s = net.source;
        if (s.drive != netlist::Drive::None) plus = solver.Node(s.plus), minus = solver.Node(s.minus);
        const int sense = s.drive == netlist::Drive::Regulator ? solver.Node(s.sense) : -1;
        if (net.load.Present()) loadPlus = solver.Node(net.load.plus), loadMinus = solver.Node(net.load.minus);
        if (net.sense.Present()) solver.Voltage(solver.Node(net.sense.plus), solver.Node(net.sense.minus), 0);

        for (std::size_t p = 0; p < net.resistors.size(); ++p)
            solver.Resistor(ends[2 * p], ends[2 * p + 1], p < net.values.size() ? net.values[p] : NaN);
        if (load && loadPlus >= 0) solver.Resistor(loadPlus, loadMinus, c.load);
        if (plus < 0) return;
        const bool voltage = s.drive == netlist::Drive::Voltage;
        regulated = sense >= 0;
        if (sense >= 0) {  // a regulator holds its sense node, at 0 V when zeroed
            if (source == SourceAs::Absent) return;
            solver.Hold(plus, minus, sense, source == SourceAs::Driving ? drive : 0);
            if (source == SourceAs::Driving && s.pin >= 0 && s.pin < circuitmodel::InputRows)
                solver.Current(minus, sense, c.in[s.pin]);
            return;
        }
        if (source == SourceAs::Driving) {
            if (voltage)
                driving = solver.Voltage(plus, minus, drive);
            else
                solver.Current(plus, minus, drive);
        } else if (source == SourceAs::Zeroed) {
            if (c.sourceResistance != 0)
                solver.Resistor(plus, minus, c.sourceResistance);
            else if (voltage)
                solver.Voltage(plus, minus, 0);  // an ideal voltage source, zeroed: a short
        }
    }

    bool HasSource() const { return plus >= 0; }
    bool HasLoad() const { return loadPlus >= 0; }
    X SourceVolts() const { return solver.Across(plus, minus); }
    X LoadVolts() const { return solver.Across(loadPlus, loadMinus); }
    // Into the circuit at the source's plus terminal.
    // A regulator's is the amplifier's, which no probe reads: NaN.
    X SourceCurrent(X drive) const {
        return driving >= 0 ? solver.SourceCurrent(driving) : regulated ? NaN : drive;
    }
};

// The resistance into plus–minus: 1 A in, the voltage it makes.
std::optional<X> Into(Arrangement& c, std::string_view plus, std::string_view minus) {
    const int a = c.solver.Find(plus), b = c.solver.Find(minus);
    if (a < 0 || b < 0) return std::nullopt;
    c.solver.Current(a, b, 1);
    c.solver.Solve();
    return c.solver.Across(a, b);
}

}  // namespace

Conditions ConditionsOf(const netlist::Netlist& wiring, const circuitmodel::Inputs& in, X sourceUnit) {
    Conditions c;
    for (int r = 0; r < circuitmodel::InputRows; ++r) c.in[r] = in[r];
    const netlist::Source& s = wiring.source;
    c.source = s.value >= 0 ? c.in[s.value] * sourceUnit : 1;
    c.sourceResistance = s.resistance >= 0 ? c.in[s.resistance] : 0;
    c.load = wiring.load.Present() ? c.in[wiring.load.resistance] : 0;
    return c;
}

Network NetworkOf(const netlist::Netlist& wiring, const circuitmodel::PartValues& parts) {
    return {{wiring.resistors.data(), wiring.count}, {parts.data(), wiring.count}, wiring.source, wiring.load,
            wiring.sense};
}

std::optional<X> Measure(const Network& net, const Conditions& conditions, const netlist::Probe& probe) {
    using netlist::ProbeKind;
    using netlist::Termination;
    switch (probe.kind) {
    case ProbeKind::None: return std::nullopt;
    case ProbeKind::PortResistance: {
        const SourceAs source = probe.termination == Termination::Source ? SourceAs::Zeroed : SourceAs::Absent;
        Arrangement c(net, conditions, source, probe.termination == Termination::Load);
        if ((probe.termination == Termination::Source && !c.HasSource()) ||
            (probe.termination == Termination::Load && !c.HasLoad()))
            return std::nullopt;
        return Into(c, probe.plus, probe.minus);
    }
    case ProbeKind::Resistance: {
        Arrangement c(net, conditions, SourceAs::Absent, false);
        return Into(c, probe.plus, probe.minus);
    }
    case ProbeKind::VoltageRatio:
    case ProbeKind::SourceCurrent:
    case ProbeKind::NodeVoltage:
    case ProbeKind::LoadVoltageDrive:
    case ProbeKind::LoadCurrentDrive:
    case ProbeKind::AvailablePowerLoss:
    case ProbeKind::BranchCurrent: break;
    }

    // The rest drive the circuit: at its value where the probe measures
    // there, else at 1 (the circuit is linear).
    const bool atValue = probe.kind == ProbeKind::SourceCurrent || probe.kind == ProbeKind::NodeVoltage ||
                         probe.kind == ProbeKind::BranchCurrent;
    const X drive = atValue ? conditions.source : 1;
    Arrangement c(net, conditions, SourceAs::Driving, true, drive);
    const bool loaded = c.HasLoad();
    if (!c.HasSource()) return std::nullopt;
    int a = -1, b = -1;
    if (probe.kind == ProbeKind::NodeVoltage || probe.kind == ProbeKind::BranchCurrent) {
        a = c.solver.Find(probe.plus), b = c.solver.Find(probe.minus);
        if (a < 0 || b < 0) return std::nullopt;
    } else if (probe.kind != ProbeKind::SourceCurrent && !loaded) {
        return std::nullopt;
    }
    c.solver.Solve();
    switch (probe.kind) {
    case ProbeKind::VoltageRatio: return c.SourceVolts() / c.LoadVolts();
    case ProbeKind::SourceCurrent: return c.SourceCurrent(drive);
    case ProbeKind::NodeVoltage: return c.solver.Across(a, b);
    case ProbeKind::BranchCurrent: {
        X amperes = 0;
        for (std::size_t p = 0; p < net.resistors.size() && p < net.values.size(); ++p) {
            const netlist::Resistor& r = net.resistors[p];
            const int from = c.solver.Find(r.from), to = c.solver.Find(r.to);
            if (from == a && to == b) amperes += c.solver.Across(a, b) / net.values[p];
            if (from == b && to == a) amperes += c.solver.Across(a, b) / net.values[p];
        }
        return amperes;
    }
    case ProbeKind::LoadVoltageDrive:
        if (probe.row < 0 || probe.row >= circuitmodel::InputRows) return std::nullopt;
        return conditions.in[probe.row] * drive / c.LoadVolts();
    case ProbeKind::LoadCurrentDrive:
        if (probe.row < 0 || probe.row >= circuitmodel::InputRows) return std::nullopt;
        return conditions.in[probe.row] * drive / (c.LoadVolts() / conditions.load);
    case ProbeKind::AvailablePowerLoss: {
        // The source's own voltage behind its resistance, and its power into
        // a matched load, over the load's power.
        const X rs = conditions.sourceResistance;
        if (!(rs > 0) || net.source.drive != netlist::Drive::Voltage) return std::nullopt;
        const X e = c.SourceVolts() + rs * c.SourceCurrent(drive);
        const X u = c.LoadVolts();
        return (e * e / (4 * rs)) / (u * u / conditions.load);
    }
    default: return std::nullopt;
    }
}

Operating At(const Network& net, const Conditions& conditions, X drive) {
    Operating o;
    const std::size_t count = net.resistors.size();
    o.watts.assign(count, NaN);
    o.volts.assign(count, NaN);
    Arrangement c(net, conditions, SourceAs::Driving, true, drive);
    if (!c.HasSource()) return o;
    c.solver.Solve();
    for (std::size_t p = 0; p < count; ++p) {
        const netlist::Resistor& r = net.resistors[p];
        const X v = c.solver.Across(c.solver.Find(r.from), c.solver.Find(r.to));
        const X ohms = p < net.values.size() ? net.values[p] : NaN;
        o.volts[p] = v;
        o.watts[p] = ohms == 0 ? X{0} : v * v / ohms;
    }
    return o;
}

Analysis Analyse(const Network& net, const Conditions& conditions, std::span<const circuitmodel::FigureKind> figures) {
    Analysis a;
    a.figures.fill(NaN);
    a.drive = conditions.source;
    for (std::size_t f = 0; f < figures.size() && f < a.figures.size(); ++f) {
        const std::optional<X> m = Measure(net, conditions, figures[f].probe);
        if (!m) {
            a.complete = false;
            continue;
        }
        a.figures[f] = *m;
        const netlist::ProbeKind kind = figures[f].probe.kind;
        if (kind == netlist::ProbeKind::LoadVoltageDrive || kind == netlist::ProbeKind::LoadCurrentDrive) a.drive = *m;
    }
    a.parts = At(net, conditions, a.drive);
    return a;
}

}  // namespace nodal
