#include "circuitmodel.h"

#include <cmath>
#include <limits>

#include "module_11.h"
#include "module_12.h"
#include "module_13.h"
#include "module_18.h"

namespace circuitmodel {
namespace {

constexpr X NaN = std::numeric_limits<X>::quiet_NaN();
constexpr X Infinity = std::numeric_limits<X>::infinity();

X Square(X x) { return x * x; }
X Parallel(X a, X b) { return a * b / (a + b); }

// ---------------------------------------------------------------------------
// Two-ports. A T section has the series arm a on the input side, b on the
// output side and the shunt c from their junction to the return line. Every
// section here but the lattice comes down to one: the series arms of the two
// lines of a balanced section add up (the same loop current flows in both),
// an L-section is a T with one arm 0, and a delta of three resistors (the
// bridged T, the Pi) is a star.

struct Tee {
    X a, b, c;
};

struct Ports {
    X k;     // Uin/Uout with the load zl
    X zin;   // with the load zl
    X zout;  // with the input terminated in zs
    X e;     // source voltage over Uout, fed from zs and loaded with zl
};

// With the load zl, n / (c·zl) is Uin/Uout and n / loaded is Zin, where
// n = a·(b + c + zl) + c·(b + zl): sums of products that stay free of
// cancellation while the resistors are positive.
Ports Solve(const Tee& t, X zs, X zl) {
    const X loaded = t.b + t.c + zl;
    const X n = t.a * loaded + t.c * (t.b + zl);
    const X fed = t.a + t.c + zs;
    const X nout = t.b * fed + t.c * (t.a + zs);
    const X shunt = t.c * zl;
    return {n / shunt, n / loaded, nout / fed, (n + zs * loaded) / shunt};
}

// Currents of a T with Uin at its input terminals and the load zl: into the
// input arm, out of the output arm, and down the shunt.
struct Currents {
    X in, out, shunt;
};

Currents Drive(const Tee& t, X zl, X uin) {
    const X n = t.a * (t.b + t.c + zl) + t.c * (t.b + zl);
    const X i = uin / n;
    return {i * (t.b + t.c + zl), i * t.c, i * (t.b + zl)};
}

// A delta between the terminals in, out and mid: `bridge` from in to out,
// `first` from in to mid, `second` from mid to out (the bridged T's line).
struct Delta {
    X bridge, first, second;
    X Sum() const { return bridge + first + second; }
    // Its star: arms at in, out and mid.
    Tee Star() const {
        const X s = Sum();
        return {bridge * first / s, bridge * second / s, first * second / s};
    }
    // Power in its three resistors when the currents `i` enter at in, leave at
    // out and leave at mid. The element currents follow from the star's arm
    // voltages without dividing by an element.
    void Watts(const Currents& i, X& bridgeW, X& firstW, X& secondW) const {
        const X s = Sum();
        bridgeW = Square((i.in * first + i.out * second) / s) * bridge;
        firstW = Square((i.in * bridge + i.shunt * second) / s) * first;
        secondW = Square((i.out * bridge - i.shunt * first) / s) * second;
    }
};

// ---------------------------------------------------------------------------
// The attenuators: inputs Uin, Uout, Z; source and load Z.

X Uin(const Circuit& c) { return c.in[0]; }
X Z(const Circuit& c) { return c.in[2]; }

void AttenuatorWanted(const Circuit& c, FigureValues& w) {
    w = {c.in[0] / c.in[1], Z(c), Z(c)};
}

void LSectionWanted(const Circuit& c, FigureValues& w) {
    w = {c.in[0] / c.in[1], Z(c), NaN};
}

void FromTee(const Circuit& c, const Tee& t, FigureValues& m) {
    const Ports p = Solve(t, Z(c), Z(c));
    m = {p.k, p.zin, p.zout};
}

// T: parts R1 input arm, R1 output arm, R2 shunt.
Tee TTee(const PartValues& p) { return {p[0], p[1], p[2]}; }
void TMeasure(const Circuit& c, const PartValues& p, FigureValues& m) { FromTee(c, TTee(p), m); }
void TWatts(const Circuit& c, const PartValues& p, PartValues& w) {
    const Currents i = Drive(TTee(p), Z(c), Uin(c));
    w[0] = Square(i.in) * p[0];
    w[1] = Square(i.out) * p[1];
    w[2] = Square(i.shunt) * p[2];
}

// Pi: parts R1 shunt across the input, R1 shunt across the output, R2 series.
void PiMeasure(const Circuit& c, const PartValues& p, FigureValues& m) {
    const X z = Z(c);
    const X loaded = Parallel(p[1], z);  // output shunt with the load
    const X fed = Parallel(p[0], z);     // input shunt with the source
    m = {(p[2] + loaded) / loaded, Parallel(p[0], p[2] + loaded), Parallel(p[1], p[2] + fed)};
}
void PiWatts(const Circuit& c, const PartValues& p, PartValues& w) {
    const X z = Z(c), u = Uin(c);
    const X series = u / (p[2] + Parallel(p[1], z));
    w[0] = Square(u) / p[0];
    w[1] = Square(series * z / (p[1] + z)) * p[1];
    w[2] = Square(series) * p[2];
}

// Symmetric T: parts R1 input arm top, R1 output arm top, R1 input arm
// bottom, R1 output arm bottom, R2 shunt between the two junctions.
Tee SymmetricTTee(const PartValues& p) { return {p[0] + p[2], p[1] + p[3], p[4]}; }
void SymmetricTMeasure(const Circuit& c, const PartValues& p, FigureValues& m) {
    FromTee(c, SymmetricTTee(p), m);
}
void SymmetricTWatts(const Circuit& c, const PartValues& p, PartValues& w) {
    const Currents i = Drive(SymmetricTTee(p), Z(c), Uin(c));
    w[0] = Square(i.in) * p[0];
    w[1] = Square(i.out) * p[1];
    w[2] = Square(i.in) * p[2];
    w[3] = Square(i.out) * p[3];
    w[4] = Square(i.shunt) * p[4];
}

// Lattice: parts R1 from input top to output top, R1 from input bottom to
// output bottom, R2 from input top to output bottom, R2 from input bottom to
// output top. Its open-circuit impedances, over s = the sum of the four:
// z11 = (R1t + R2bt)(R2tb + R1b)/s, z22 = (R1t + R2tb)(R2bt + R1b)/s,
// z12 = (R2tb·R2bt − R1t·R1b)/s, and z11·z22 − z12² = (sum of the four
// products of three)/s.
struct Lattice {
    X s, p11, p22, p12, det;  // each times s (det times s²/s)
    explicit Lattice(const PartValues& p) {
        const X r1t = p[0], r1b = p[1], r2tb = p[2], r2bt = p[3];
        s = r1t + r1b + r2tb + r2bt;
        p11 = (r1t + r2bt) * (r2tb + r1b);
        p22 = (r1t + r2tb) * (r2bt + r1b);
        p12 = r2tb * r2bt - r1t * r1b;
        det = r1t * r2tb * r1b + r1t * r2tb * r2bt + r1t * r1b * r2bt + r2tb * r1b * r2bt;
    }
};
void LatticeMeasure(const Circuit& c, const PartValues& p, FigureValues& m) {
    const Lattice l(p);
    const X z = Z(c);
    const X n = l.det + l.p11 * z;
    m = {n / (l.p12 * z), n / (l.p22 + l.s * z), (l.det + l.p22 * z) / (l.p11 + l.s * z)};
}
void LatticeWatts(const Circuit& c, const PartValues& p, PartValues& w) {
    const Lattice l(p);
    const X z = Z(c), u = Uin(c);
    const X load = u * l.p12 / (l.det + l.p11 * z);  // current in the load
    const X r1t = p[0], r1b = p[1], r2tb = p[2], r2bt = p[3];
    // Each output terminal is fed from both input terminals through one
    // straight and one cross arm.
    w[0] = Square((u + load * r2bt) / (r1t + r2bt)) * r1t;
    w[3] = Square((u - load * r1t) / (r1t + r2bt)) * r2bt;
    w[1] = Square((u + load * r2tb) / (r1b + r2tb)) * r1b;
    w[2] = Square((u - load * r1b) / (r1b + r2tb)) * r2tb;
}

// Bridged T: parts R1 bridge, R2 input arm, R2 output arm, R3 shunt from the
// arms' junction to the return line.
Delta BridgedLine(const PartValues& p) { return {p[0], p[1], p[2]}; }
Tee BridgedTee(const PartValues& p) {
    Tee t = BridgedLine(p).Star();
    t.c += p[3];
    return t;
}
void BridgedMeasure(const Circuit& c, const PartValues& p, FigureValues& m) { FromTee(c, BridgedTee(p), m); }
void BridgedWatts(const Circuit& c, const PartValues& p, PartValues& w) {
    const Currents i = Drive(BridgedTee(p), Z(c), Uin(c));
    BridgedLine(p).Watts(i, w[0], w[1], w[2]);
    w[3] = Square(i.shunt) * p[3];
}

// Symmetric bridged T: parts R1 bridge top, R1 bridge bottom, R2 input arm
// top, R2 output arm top, R2 input arm bottom, R2 output arm bottom, R3 from
// the junction of the top arms to that of the bottom arms.
Delta TopLine(const PartValues& p) { return {p[0], p[2], p[3]}; }
Delta BottomLine(const PartValues& p) { return {p[1], p[4], p[5]}; }
Tee SymmetricBridgedTee(const PartValues& p) {
    const Tee top = TopLine(p).Star(), bottom = BottomLine(p).Star();
    return {top.a + bottom.a, top.b + bottom.b, top.c + p[6] + bottom.c};
}
void SymmetricBridgedMeasure(const Circuit& c, const PartValues& p, FigureValues& m) {
    FromTee(c, SymmetricBridgedTee(p), m);
}
void SymmetricBridgedWatts(const Circuit& c, const PartValues& p, PartValues& w) {
    const Currents i = Drive(SymmetricBridgedTee(p), Z(c), Uin(c));
    TopLine(p).Watts(i, w[0], w[2], w[3]);
    BottomLine(p).Watts(i, w[1], w[4], w[5]);  // the same currents, the other way round
    w[6] = Square(i.shunt) * p[6];
}

// L-section (a): parts R1 series, R2 shunt across the input.
Tee LaTee(const PartValues& p) { return {0, p[0], p[1]}; }
void LaMeasure(const Circuit& c, const PartValues& p, FigureValues& m) { FromTee(c, LaTee(p), m); }
void LaWatts(const Circuit& c, const PartValues& p, PartValues& w) {
    const Currents i = Drive(LaTee(p), Z(c), Uin(c));
    w[0] = Square(i.out) * p[0];
    w[1] = Square(i.shunt) * p[1];
}

// Symmetric L-section (a): parts R1 top, R1 bottom, R2 shunt across the input.
Tee SymmetricLaTee(const PartValues& p) { return {0, p[0] + p[1], p[2]}; }
void SymmetricLaMeasure(const Circuit& c, const PartValues& p, FigureValues& m) {
    FromTee(c, SymmetricLaTee(p), m);
}
void SymmetricLaWatts(const Circuit& c, const PartValues& p, PartValues& w) {
    const Currents i = Drive(SymmetricLaTee(p), Z(c), Uin(c));
    w[0] = Square(i.out) * p[0];
    w[1] = Square(i.out) * p[1];
    w[2] = Square(i.shunt) * p[2];
}

// L-section (b): parts R1 series, R2 shunt across the output.
Tee LbTee(const PartValues& p) { return {p[0], 0, p[1]}; }
void LbMeasure(const Circuit& c, const PartValues& p, FigureValues& m) { FromTee(c, LbTee(p), m); }
void LbWatts(const Circuit& c, const PartValues& p, PartValues& w) {
    const Currents i = Drive(LbTee(p), Z(c), Uin(c));
    w[0] = Square(i.in) * p[0];
    w[1] = Square(i.shunt) * p[1];
}

// Symmetric L-section (b): parts R1 top, R1 bottom, R2 shunt across the output.
Tee SymmetricLbTee(const PartValues& p) { return {p[0] + p[1], 0, p[2]}; }
void SymmetricLbMeasure(const Circuit& c, const PartValues& p, FigureValues& m) {
    FromTee(c, SymmetricLbTee(p), m);
}
void SymmetricLbWatts(const Circuit& c, const PartValues& p, PartValues& w) {
    const Currents i = Drive(SymmetricLbTee(p), Z(c), Uin(c));
    w[0] = Square(i.in) * p[0];
    w[1] = Square(i.in) * p[1];
    w[2] = Square(i.shunt) * p[2];
}

// ---------------------------------------------------------------------------
// Dividers and meters.

// Voltage divider: inputs Uin, R1, R2; R1 in series with R2 across Uin.
void VoltageDividerWatts(const Circuit& c, const PartValues& p, PartValues& w) {
    const X i = c.in[0] / (p[0] + p[1]);
    w[0] = Square(i) * p[0];
    w[1] = Square(i) * p[1];
}

// Current divider: inputs Iin, R1, R2; Iin into R1 parallel R2.
void CurrentDividerWatts(const Circuit& c, const PartValues& p, PartValues& w) {
    const X i = c.in[0] / (p[0] + p[1]);
    w[0] = Square(i * p[1]) * p[0];
    w[1] = Square(i * p[0]) * p[1];
}

// Voltmeter: inputs Uin, Uv, Rv; Rm in series with the meter. Full scale is
// reached when the meter shows Uv, that is with the current Uv/Rv.
void VoltmeterWanted(const Circuit& c, FigureValues& w) { w = {c.in[0], NaN, NaN}; }
void VoltmeterMeasure(const Circuit& c, const PartValues& p, FigureValues& m) {
    m = {c.in[1] * (p[0] + c.in[2]) / c.in[2], NaN, NaN};
}
void VoltmeterWatts(const Circuit& c, const PartValues& p, PartValues& w) {
    w[0] = Square(c.in[1] / c.in[2]) * p[0];
}

// Ammeter: inputs Iin, Ia, Ra; Rs across the meter, which at full scale
// carries Ia with Ia·Ra across it.
void AmmeterWanted(const Circuit& c, FigureValues& w) { w = {c.in[0], NaN, NaN}; }
void AmmeterMeasure(const Circuit& c, const PartValues& p, FigureValues& m) {
    m = {c.in[1] * (c.in[2] + p[0]) / p[0], NaN, NaN};
}
void AmmeterWatts(const Circuit& c, const PartValues& p, PartValues& w) {
    w[0] = Square(c.in[1] * c.in[2] / p[0]) * p[0];
}

// ---------------------------------------------------------------------------
// Star and delta: the resistance between two terminals with the third open.

// Y-Delta: inputs the star RA, RB, RC; parts the delta RAB, RAC, RBC.
void StarWanted(const Circuit& c, FigureValues& w) {
    w = {c.in[0] + c.in[1], c.in[0] + c.in[2], c.in[1] + c.in[2]};
}
void DeltaMeasure(const Circuit&, const PartValues& p, FigureValues& m) {
    const X s = p[0] + p[1] + p[2];
    m = {p[0] * (p[1] + p[2]) / s, p[1] * (p[0] + p[2]) / s, p[2] * (p[0] + p[1]) / s};
}

// Delta-Y: inputs the delta RAB, RAC, RBC; parts the star RA, RB, RC.
void DeltaWanted(const Circuit& c, FigureValues& w) {
    const X s = c.in[0] + c.in[1] + c.in[2];
    w = {c.in[0] * (c.in[1] + c.in[2]) / s, c.in[1] * (c.in[0] + c.in[2]) / s,
         c.in[2] * (c.in[0] + c.in[1]) / s};
}
void StarMeasure(const Circuit&, const PartValues& p, FigureValues& m) {
    m = {p[0] + p[1], p[0] + p[2], p[1] + p[2]};
}

// ---------------------------------------------------------------------------
// L-section impedance converter: inputs Z1, Z2; parts R1 series on the Z1
// side, R2 shunt across the Z2 side; fed from Z1, loaded with Z2.

// The loss of the minimum-loss section, as the module calculates it:
// with n = Z1/Z2 the power ratio (√n + √(n − 1))².
void ConverterWanted(const Circuit& c, FigureValues& w) {
    const X n = c.in[0] / c.in[1];
    w = {c.in[0], c.in[1], Square(std::sqrt(n) + std::sqrt(n - 1))};
}
void ConverterMeasure(const Circuit& c, const PartValues& p, FigureValues& m) {
    const X z1 = c.in[0], z2 = c.in[1];
    const Ports ports = Solve({p[0], 0, p[1]}, z1, z2);
    // Available power E²/(4·Z1) over the load's Uout²/Z2.
    m = {ports.zin, ports.zout, Square(ports.e) * z2 / (4 * z1)};
}

// Copper wire: inputs Ir (mA), R.
void WireWatts(const Circuit& c, const PartValues& p, PartValues& w) {
    w[0] = Square(c.in[0] / 1000) * p[0];
}

// ---------------------------------------------------------------------------
// The table of models.

constexpr std::string_view Ohm = "\u03a9";

constexpr FigureKind Attenuation{"attenuation", "dB", Scale::VoltageDb, true};
constexpr FigureKind Zin{"Zin", Ohm, Scale::Linear, true};
constexpr FigureKind Zout{"Zout", Ohm, Scale::Linear, true};
constexpr FigureKind ZoutShown{"Zout", Ohm, Scale::Linear, false};

constexpr Row Out(std::string_view symbol, std::uint8_t row, std::uint8_t count) {
    return {symbol, Place::Output, row, count, count > 0};
}
constexpr Row In(std::string_view symbol, std::uint8_t row) { return {symbol, Place::Input, row, 1, false}; }

using MeasureFn = void (*)(const Circuit&, const PartValues&, FigureValues&);
using WattsFn = void (*)(const Circuit&, const PartValues&, PartValues&);
using WantedFn = void (*)(const Circuit&, FigureValues&);

struct Builder {
    Model m;
    constexpr Builder(std::uint8_t module) { m.module = module; }
    constexpr Builder& Rows(std::initializer_list<Row> rows) {
        for (const Row& r : rows) {
            m.rows[m.rowCount++] = r;
            for (int k = 0; k < r.count; ++k) m.partRow[m.partCount++] = static_cast<std::uint8_t>(m.rowCount - 1);
        }
        return *this;
    }
    constexpr Builder& Figures(std::initializer_list<FigureKind> figures, WantedFn wanted, MeasureFn measure) {
        for (const FigureKind& f : figures) m.figures[m.figureCount++] = f;
        m.wanted = wanted;
        m.measure = measure;
        return *this;
    }
    constexpr Builder& Watts(WattsFn watts) {
        m.power = true;
        m.watts = watts;
        return *this;
    }
    constexpr Builder& SpreadOutputs(std::uint8_t n) {
        m.spreadOutputs = n;
        return *this;
    }
};

constexpr Model Attenuator(std::uint8_t module, std::uint8_t r1, std::uint8_t r2, MeasureFn measure, WattsFn watts,
                           bool lSection = false) {
    Builder b(module);
    b.Rows({Out("R1", 0, r1), Out("R2", 1, r2)});
    if (lSection)
        b.Figures({Attenuation, Zin, ZoutShown}, LSectionWanted, measure);
    else
        b.Figures({Attenuation, Zin, Zout}, AttenuatorWanted, measure);
    return b.Watts(watts).m;
}

constexpr Model ThreeRowAttenuator(std::uint8_t module, std::uint8_t r1, std::uint8_t r2, std::uint8_t r3,
                                   MeasureFn measure, WattsFn watts) {
    return Builder(module)
        .Rows({Out("R1", 0, r1), Out("R2", 1, r2), Out("R3", 2, r3)})
        .Figures({Attenuation, Zin, Zout}, AttenuatorWanted, measure)
        .Watts(watts)
        .m;
}

constexpr std::array<Model, ModuleCount> Models = {
    Attenuator(0, 2, 1, TMeasure, TWatts),
    Attenuator(1, 2, 1, PiMeasure, PiWatts),
    Attenuator(2, 4, 1, SymmetricTMeasure, SymmetricTWatts),
    // R3 is the termination Z drawn with the lattice, not a part of it.
    ThreeRowAttenuator(3, 2, 2, 0, LatticeMeasure, LatticeWatts),
    ThreeRowAttenuator(4, 1, 2, 1, BridgedMeasure, BridgedWatts),
    ThreeRowAttenuator(5, 2, 4, 1, SymmetricBridgedMeasure, SymmetricBridgedWatts),
    Attenuator(6, 1, 1, LaMeasure, LaWatts, true),
    Attenuator(7, 2, 1, SymmetricLaMeasure, SymmetricLaWatts, true),
    Attenuator(8, 1, 1, LbMeasure, LbWatts, true),
    Attenuator(9, 2, 1, SymmetricLbMeasure, SymmetricLbWatts, true),
    Builder(10).Rows({In("R1", 0), In("R2", 1)}).SpreadOutputs(2).m,
    Builder(11).Rows({In("R1", 1), In("R2", 2)}).Watts(VoltageDividerWatts).SpreadOutputs(1).m,
    Builder(12).Rows({In("R1", 1), In("R2", 2)}).Watts(CurrentDividerWatts).SpreadOutputs(1).m,
    Builder(13)
        .Rows({Out("Rm", 0, 1)})
        .Figures({{"full-scale", "V", Scale::Linear, true}}, VoltmeterWanted, VoltmeterMeasure)
        .Watts(VoltmeterWatts)
        .m,
    Builder(14)
        .Rows({Out("Rs", 0, 1)})
        .Figures({{"full-scale", "A", Scale::Linear, true}}, AmmeterWanted, AmmeterMeasure)
        .Watts(AmmeterWatts)
        .m,
    Builder(15)
        .Rows({Out("RAB", 0, 1), Out("RAC", 1, 1), Out("RBC", 2, 1)})
        .Figures({{"RAB", Ohm, Scale::Linear, true}, {"RAC", Ohm, Scale::Linear, true}, {"RBC", Ohm, Scale::Linear, true}},
                 StarWanted, DeltaMeasure)
        .m,
    Builder(16)
        .Rows({Out("RA", 0, 1), Out("RB", 1, 1), Out("RC", 2, 1)})
        .Figures({{"RAB", Ohm, Scale::Linear, true}, {"RAC", Ohm, Scale::Linear, true}, {"RBC", Ohm, Scale::Linear, true}},
                 DeltaWanted, StarMeasure)
        .m,
    Builder(17).Rows({In("R1", 0), In("R2", 1), In("R3", 2)}).SpreadOutputs(1).m,
    Builder(18)
        .Rows({Out("R1", 1, 1), Out("R2", 2, 1)})
        .Figures({{"Zin", Ohm, Scale::Linear, true}, {"Zout", Ohm, Scale::Linear, true},
                  {"loss", "dB", Scale::PowerDb, true}},
                 ConverterWanted, ConverterMeasure)
        .m,
    // The wire is one resistor, but no standard part: it is cut to length.
    Builder(19).Rows({In("R", 1)}).Watts(WireWatts).m,
};

// The modules whose formulas give the outputs spread over the tolerance.
const moduleframe::Module* SpreadUnit(std::uint8_t module) {
    switch (module) {
    case 10: return &module_11::Unit;
    case 11: return &module_12::Unit;
    case 12: return &module_13::Unit;
    case 17: return &module_18::Unit;
    default: return nullptr;
    }
}

// A range that takes the values one by one; a NaN makes it NaN for good.
struct Widening {
    Range r{Infinity, -Infinity};
    bool nan = false;
    void Take(X v) {
        if (std::isnan(v)) nan = true;
        if (v < r.min) r.min = v;
        if (v > r.max) r.max = v;
    }
    Range Result() const { return nan ? Range{NaN, NaN} : r; }
};

}  // namespace

const Model* ModelOf(std::uint8_t module) { return module < ModuleCount ? &Models[module] : nullptr; }

Circuit Prepare(std::uint8_t module, const Inputs& inputs) {
    Circuit c;
    c.model = ModelOf(module);
    c.inputs = inputs;
    for (int r = 0; r < InputRows; ++r) c.in[r] = inputs[r];
    c.wanted.fill(NaN);
    if (c.model && c.model->wanted) c.model->wanted(c, c.wanted);
    return c;
}

RowValues RowsOf(std::uint8_t module, const Inputs& inputs, const Outputs& outputs) {
    RowValues rows{};
    const Model* m = ModelOf(module);
    if (!m) return rows;
    for (int r = 0; r < m->rowCount; ++r) {
        const Row& row = m->rows[r];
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
        if (!(d <= std::numeric_limits<X>::max())) return Infinity;  // NaN or infinite
        if (d > worst) worst = d;
    }
    return worst;
}

X Shown(Scale scale, X measure) {
    switch (scale) {
    case Scale::VoltageDb: return 20 * std::log10(measure);
    case Scale::PowerDb: return 10 * std::log10(measure);
    case Scale::Linear: break;
    }
    return measure;
}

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
        fig.hasWanted = kind.wanted;
        fig.achieved = Shown(kind.scale, m[f]);
        fig.wanted = kind.wanted ? Shown(kind.scale, c.wanted[f]) : NaN;
        fig.deviation = kind.wanted ? Deviation(m[f], c.wanted[f]) : NaN;
    }

    e.partWatts.fill(NaN);
    e.rowWatts.fill(NaN);
    if (model.watts) model.watts(c, parts, e.partWatts);
    for (int r = 0; r < model.rowCount; ++r) {
        if (!HasPower(model, r)) continue;
        Widening w;
        for (int p = 0; p < model.partCount; ++p)
            if (model.partRow[p] == r) w.Take(e.partWatts[p]);
        e.rowWatts[r] = w.Result().max;
    }
    return e;
}

Evaluation Evaluate(const Circuit& c, const RowValues& rows) { return EvaluateParts(c, Parts(*c.model, rows)); }

Spread Tolerance(const Circuit& c, const RowValues& rows, X fraction) {
    const Model& model = *c.model;
    const PartValues nominal = Parts(model, rows);
    const moduleframe::Module* unit = SpreadUnit(model.module);
    std::array<Widening, MaxFigures> figures;
    std::array<Widening, MaxOutputs> outputs;

    const unsigned corners = 1u << model.partCount;
    for (unsigned corner = 0; corner < corners; ++corner) {
        PartValues parts = nominal;
        for (int p = 0; p < model.partCount; ++p)
            parts[p] *= (corner >> p) & 1u ? 1 + fraction : 1 - fraction;

        if (model.figureCount > 0) {
            FigureValues m;
            MeasureParts(c, parts, m);
            for (int f = 0; f < model.figureCount; ++f) figures[f].Take(Shown(model.figures[f].scale, m[f]));
        }
        if (unit && model.spreadOutputs > 0) {
            // The resistors of these modules are inputs, one part each.
            moduleframe::Values in = c.inputs, out;
            for (int p = 0; p < model.partCount; ++p)
                in[model.rows[model.partRow[p]].row] = static_cast<double>(parts[p]);
            const bool ok = unit->Evaluate(in, out);
            for (int o = 0; o < model.spreadOutputs; ++o) outputs[o].Take(ok ? X(out[o]) : NaN);
        }
    }

    Spread s;
    for (int f = 0; f < model.figureCount; ++f) s.figures[f] = figures[f].Result();
    for (int o = 0; o < model.spreadOutputs; ++o) s.outputs[o] = outputs[o].Result();
    return s;
}

}  // namespace circuitmodel
