#include "circuits.h"

#include <QPainterPath>

namespace figures {
namespace {

// ---------------------------------------------------------------------------
// Two-ports (the attenuators and the impedance converter): the input port on
// The left, fed from a generator with the source impedance in series, the
// Output port on the right, terminated in the load impedance. Terminations
// Are drawn dashed: they are not part of the section.

constexpr double Top = 190, Bottom = 430, Middle = (Top + Bottom) / 2;
constexpr double In = 210, Out = 590;            // port terminals
constexpr double SourceX = 60, LoadX = 730;      // generator and load
constexpr double Centre = (In + Out) / 2;

QPointF P(double x, double y) { return {x, y}; }

void Source(Sheet& s, const QString& impedance) {
    s.setTermination(true);
    s.generator(P(SourceX, Top), P(SourceX, Bottom));
    s.resistor(P(SourceX, Top), P(In, Top), impedance, N, 0.5);
    s.wire({P(SourceX, Bottom), P(In, Bottom)});
    s.setTermination(false);
    s.terminal(P(In, Top));
    s.terminal(P(In, Bottom));
}

void Load(Sheet& s, const QString& impedance) {
    s.setTermination(true);
    s.wire({P(Out, Top), P(LoadX, Top)});
    s.resistor(P(LoadX, Top), P(LoadX, Bottom), impedance, E);
    s.wire({P(LoadX, Bottom), P(Out, Bottom)});
    s.setTermination(false);
    s.terminal(P(Out, Top));
    s.terminal(P(Out, Bottom));
}

// Uin and Uout as arrows between the terminals of their ports, both
// Terminated in Z (or in the impedance given).
void Ports(Sheet& s, const QString& source = QStringLiteral("Z"),
           const QString& load = QStringLiteral("Z")) {
    Source(s, source);
    Load(s, load);
    s.voltage(P(In - 30, Top + 38), P(In - 30, Bottom - 38), QStringLiteral("U_in"), W);
    s.voltage(P(Out + 30, Top + 38), P(Out + 30, Bottom - 38), QStringLiteral("U_out"), E);
}

const QString R1 = QStringLiteral("R_1"), R2 = QStringLiteral("R_2"), R3 = QStringLiteral("R_3");

// T-section, series arms R1, shunt R2.
void TSection(Sheet& s) {
    Ports(s);
    s.resistor(P(In, Top), P(Centre, Top), R1, N);
    s.resistor(P(Centre, Top), P(Out, Top), R1, N);
    s.resistor(P(Centre, Top), P(Centre, Bottom), R2, E);
    s.wire({P(In, Bottom), P(Out, Bottom)});
    s.node(P(Centre, Top));
    s.node(P(Centre, Bottom));
}

// Pi-section, shunts R1, series R2.
void PiSection(Sheet& s) {
    constexpr double a = 290, b = 510;
    Ports(s);
    s.wire({P(In, Top), P(a, Top)});
    s.resistor(P(a, Top), P(b, Top), R2, N);
    s.wire({P(b, Top), P(Out, Top)});
    s.resistor(P(a, Top), P(a, Bottom), R1, E);
    s.resistor(P(b, Top), P(b, Bottom), R1, W);
    s.wire({P(In, Bottom), P(Out, Bottom)});
    for (double x : {a, b}) {
        s.node(P(x, Top));
        s.node(P(x, Bottom));
    }
}

// Balanced T, R1 in all four series arms, shunt R2.
void BalancedTSection(Sheet& s) {
    Ports(s);
    s.resistor(P(In, Top), P(Centre, Top), R1, N);
    s.resistor(P(Centre, Top), P(Out, Top), R1, N);
    s.resistor(P(In, Bottom), P(Centre, Bottom), R1, S);
    s.resistor(P(Centre, Bottom), P(Out, Bottom), R1, S);
    s.resistor(P(Centre, Top), P(Centre, Bottom), R2, E);
    s.node(P(Centre, Top));
    s.node(P(Centre, Bottom));
}

// Lattice, straight arms R1, cross arms R2, terminated in R3 = Z.
void Lattice(Sheet& s) {
    constexpr double a = 270, b = 530;
    Ports(s, R3, R3);
    s.wire({P(In, Top), P(a, Top)});
    s.wire({P(b, Top), P(Out, Top)});
    s.wire({P(In, Bottom), P(a, Bottom)});
    s.wire({P(b, Bottom), P(Out, Bottom)});
    s.resistor(P(a, Top), P(b, Top), R1, N);
    s.resistor(P(a, Bottom), P(b, Bottom), R1, S);
    s.resistor(P(a, Top), P(b, Bottom), R2, W, 0.27);
    s.resistor(P(a, Bottom), P(b, Top), R2, W, 0.27);
    for (double x : {a, b}) {
        s.node(P(x, Top));
        s.node(P(x, Bottom));
    }
    s.label(P(400, 545), QStringLiteral("R_3 = Z"), Sheet::Ink);
}

// The bridged T in one line: series arms between a and b, the
// Bridge at height `bridge`; `side` is where the labels of the arms go.
void BridgedLine(Sheet& s, double y, double bridge, const QString& arm, const QString& bridging,
                 QPointF armSide, QPointF bridgeSide) {
    constexpr double a = 250, b = 550;
    s.wire({P(In, y), P(a, y)});
    s.resistor(P(a, y), P(Centre, y), arm, armSide);
    s.resistor(P(Centre, y), P(b, y), arm, armSide);
    s.wire({P(b, y), P(Out, y)});
    s.wire({P(a, y), P(a, bridge)});
    s.resistor(P(a, bridge), P(b, bridge), bridging, bridgeSide);
    s.wire({P(b, bridge), P(b, y)});
    s.node(P(a, y));
    s.node(P(b, y));
    s.node(P(Centre, y));
}

// Bridged T, series arms R2 (= Z), bridge R1, shunt R3.
void BridgedTSection(Sheet& s) {
    Ports(s);
    BridgedLine(s, Top, 95, R2, R1, S, N);
    s.resistor(P(Centre, Top), P(Centre, Bottom), R3, E);
    s.wire({P(In, Bottom), P(Out, Bottom)});
    s.node(P(Centre, Bottom));
}

// Balanced bridged T, R1 and R2 in both lines, shunt R3.
void BalancedBridgedTSection(Sheet& s) {
    Ports(s);
    BridgedLine(s, Top, 95, R2, R1, S, N);
    BridgedLine(s, Bottom, 525, R2, R1, N, S);
    s.resistor(P(Centre, Top), P(Centre, Bottom), R3, E);
}

// L-sections: (a) has the shunt R2 across the input port (the input sees Z),
// (b) has it across the output port; R1 in series in the top line, and in a
// Balanced section in both lines.
constexpr double ShuntA = 300, ShuntB = 500;

void LSectionAParts(Sheet& s, bool balanced) {
    Ports(s);
    s.wire({P(In, Top), P(ShuntA, Top)});
    s.wire({P(In, Bottom), P(ShuntA, Bottom)});
    s.resistor(P(ShuntA, Top), P(ShuntA, Bottom), R2, E);
    s.resistor(P(ShuntA, Top), P(Out, Top), R1, N);
    if (balanced)
        s.resistor(P(ShuntA, Bottom), P(Out, Bottom), R1, S);
    else
        s.wire({P(ShuntA, Bottom), P(Out, Bottom)});
    s.node(P(ShuntA, Top));
    s.node(P(ShuntA, Bottom));
}

void LSectionBParts(Sheet& s, bool balanced, const QString& series = QStringLiteral("R_1"),
               const QString& shunt = QStringLiteral("R_2")) {
    s.resistor(P(In, Top), P(ShuntB, Top), series, N);
    if (balanced)
        s.resistor(P(In, Bottom), P(ShuntB, Bottom), series, S);
    else
        s.wire({P(In, Bottom), P(ShuntB, Bottom)});
    s.resistor(P(ShuntB, Top), P(ShuntB, Bottom), shunt, W);
    s.wire({P(ShuntB, Top), P(Out, Top)});
    s.wire({P(ShuntB, Bottom), P(Out, Bottom)});
    s.node(P(ShuntB, Top));
    s.node(P(ShuntB, Bottom));
}

void LSectionA(Sheet& s) { LSectionAParts(s, false); }
void BalancedLSectionA(Sheet& s) { LSectionAParts(s, true); }
void LSectionB(Sheet& s) {
    Ports(s);
    LSectionBParts(s, false);
}
void BalancedLSectionB(Sheet& s) {
    Ports(s);
    LSectionBParts(s, true);
}

// ---------------------------------------------------------------------------
// Dividers and meters.

// Two terminals with the resistance between them marked by a dimension line
// Below them at `y`.
void Between(Sheet& s, QPointF a, QPointF b, double y, const QString& name) {
    s.thinLine(a + P(0, 14), P(a.x(), y + 14));
    s.thinLine(b + P(0, 14), P(b.x(), y + 14));
    s.dimension(P(a.x(), y), P(b.x(), y), name);
}

// R1 and R2 in series (Rs) and in parallel (Rp).
void SeriesParallel(Sheet& s) {
    constexpr double l = 150, r = 650, ys = 120, yp = 390, up = 320, down = 460, a = 260, b = 540;
    s.resistor(P(l, ys), P(400, ys), R1, N);
    s.resistor(P(400, ys), P(r, ys), R2, N);
    s.terminal(P(l, ys));
    s.terminal(P(r, ys));
    Between(s, P(l, ys), P(r, ys), 200, QStringLiteral("R_s"));

    s.wire({P(l, yp), P(a, yp)});
    s.wire({P(b, yp), P(r, yp)});
    s.wire({P(a, up), P(a, down)});
    s.wire({P(b, up), P(b, down)});
    s.resistor(P(a, up), P(b, up), R1, N);
    s.resistor(P(a, down), P(b, down), R2, S);
    s.node(P(a, yp));
    s.node(P(b, yp));
    s.terminal(P(l, yp));
    s.terminal(P(r, yp));
    Between(s, P(l, yp), P(r, yp), 555, QStringLiteral("R_p"));
}

// Where the voltage divider and the divider from voltages are drawn.
namespace divider {
constexpr double in = 200, x = 420, out = 620, top = 100, tap = 300, bottom = 500;
}

// Uin across R1 in series with R2, Uout across R2.
void VoltageDivider(Sheet& s) {
    using namespace divider;
    s.wire({P(in, top), P(x, top)});
    s.resistor(P(x, top), P(x, tap), R1, W);
    s.resistor(P(x, tap), P(x, bottom), R2, W);
    s.wire({P(x, tap), P(out, tap)});
    s.wire({P(in, bottom), P(out, bottom)});
    s.node(P(x, tap));
    s.node(P(x, bottom));
    for (QPointF t : {P(in, top), P(in, bottom), P(out, tap), P(out, bottom)}) s.terminal(t);
    s.voltage(P(in - 30, top + 40), P(in - 30, bottom - 40), QStringLiteral("U_in"), W);
    s.voltage(P(out + 30, tap + 35), P(out + 30, bottom - 35), QStringLiteral("U_out"), E);
}

// Iin into R1 parallel R2, Iout the current in R2.
void CurrentDivider(Sheet& s) {
    constexpr double in = 160, a = 380, b = 580, top = 150, bottom = 470;
    s.wire({P(in, top), P(b, top)});
    s.wire({P(in, bottom), P(b, bottom)});
    s.resistor(P(a, top), P(a, bottom), R1, W);
    s.resistor(P(b, top), P(b, bottom), R2, E);
    s.node(P(a, top));
    s.node(P(a, bottom));
    s.terminal(P(in, top));
    s.terminal(P(in, bottom));
    s.current(P(265, top), E, QStringLiteral("I_in"), N);
    s.current(P(b, 218), S, QStringLiteral("I_out"), E);
}

// Multiplier Rm in series with the voltmeter (resistance Rv).
void Voltmeter(Sheet& s) {
    constexpr double in = 170, x = 520, top = 150, bottom = 470;
    s.resistor(P(in, top), P(x, top), QStringLiteral("R_m"), N);
    s.wire({P(x, top), P(x, 250)});
    s.meter(P(x, 250), P(x, 370), QStringLiteral("V"), QStringLiteral("R_v"), W);
    s.wire({P(x, 370), P(x, bottom), P(in, bottom)});
    s.terminal(P(in, top));
    s.terminal(P(in, bottom));
    s.voltage(P(in - 30, top + 40), P(in - 30, bottom - 40), QStringLiteral("U_in"), W);
    s.voltage(P(x + 70, 230), P(x + 70, 390), QStringLiteral("U_v"), E);
}

// Shunt Rs across the ammeter (resistance Ra).
void Ammeter(Sheet& s) {
    constexpr double l = 90, r = 710, y = 300, a = 250, b = 550, up = 190, down = 410;
    s.wire({P(l, y), P(a, y)});
    s.wire({P(b, y), P(r, y)});
    s.wire({P(a, up), P(a, down)});
    s.wire({P(b, up), P(b, down)});
    s.meter(P(a, up), P(b, up), QStringLiteral("A"), QStringLiteral("R_a"), N);
    s.resistor(P(a, down), P(b, down), QStringLiteral("R_s"), S);
    s.node(P(a, y));
    s.node(P(b, y));
    s.terminal(P(l, y));
    s.terminal(P(r, y));
    s.current(P(170, y), E, QStringLiteral("I_in"), N);
    s.current(P(300, up), E, QStringLiteral("I_a"), N);
}

// ---------------------------------------------------------------------------
// Star and delta between the terminals A (top), B (bottom left), C (bottom right).

struct Triangle {
    QPointF a, b, c;
    QPointF centre() const { return {a.x(), (a.y() + b.y() + c.y()) / 3}; }
};

Triangle At(double x) { return {P(x, 120), P(x - 135, 470), P(x + 135, 470)}; }

void Terminals(Sheet& s, const Triangle& t) {
    s.terminal(t.a, QStringLiteral("A"), N);
    s.terminal(t.b, QStringLiteral("B"), SW);
    s.terminal(t.c, QStringLiteral("C"), SE);
}

void Star(Sheet& s, const Triangle& t) {
    const QPointF o = t.centre();
    s.resistor(t.a, o, QStringLiteral("R_A"), E);
    s.resistor(t.b, o, QStringLiteral("R_B"), NW, 0.45);
    s.resistor(t.c, o, QStringLiteral("R_C"), NE, 0.45);
    s.node(o);
    Terminals(s, t);
}

void Delta(Sheet& s, const Triangle& t) {
    s.resistor(t.a, t.b, QStringLiteral("R_AB"), W);
    s.resistor(t.a, t.c, QStringLiteral("R_AC"), E);
    s.resistor(t.b, t.c, QStringLiteral("R_BC"), S);
    Terminals(s, t);
}

// The star RA, RB, RC and the equivalent delta RAB, RAC, RBC.
void StarToDelta(Sheet& s) {
    Star(s, At(200));
    Delta(s, At(600));
    s.bigArrow(P(330, 215), P(445, 215));
}

// The delta RAB, RAC, RBC and the equivalent star RA, RB, RC.
void DeltaToStar(Sheet& s) {
    Delta(s, At(200));
    Star(s, At(600));
    s.bigArrow(P(355, 215), P(470, 215));
}

// Wheatstone bridge; R1 opposite R2, R3 opposite Rx, the supply
// Across the vertical diagonal and the null meter across the horizontal one.
void Wheatstone(Sheet& s) {
    const QPointF top = P(400, 110), left = P(220, 300), right = P(580, 300), bottom = P(400, 490);
    s.resistor(top, left, R1, NW);
    s.resistor(top, right, QStringLiteral("R_x"), NE);
    s.resistor(left, bottom, R3, SW);
    s.resistor(right, bottom, R2, SE);
    s.meter(left, right, QStringLiteral("G"));
    s.wire({top, P(400, 50), P(100, 50), P(100, 260)});
    s.battery(P(100, 260), P(100, 340));
    s.wire({P(100, 340), P(100, 550), P(400, 550), bottom});
    for (QPointF n : {top, left, right, bottom}) s.node(n);
}

// L-section between Z1 and Z2, R1 in series on the Z1 side, R2
// Across the Z2 side; a is its loss.
void ImpedanceConverter(Sheet& s) {
    Source(s, QStringLiteral("Z_1"));
    Load(s, QStringLiteral("Z_2"));
    LSectionBParts(s, false, R1, R2);
    s.arrow(P(In + 20, 500), P(Out - 20, 500), QStringLiteral("a [dB]"), S);
}

// Copper wire of diameter d and length l carrying Ir; R its resistance.
void CopperWire(Sheet& s) {
    constexpr double l = 170, r = 630, y = 270, radius = 42, face = 14;
    QPainter& p = s.painter();
    s.wire({P(70, y), P(l - face, y)});
    s.wire({P(r + face, y), P(730, y)});
    QPainterPath body;
    body.moveTo(l, y - radius);
    body.lineTo(r, y - radius);
    body.arcTo(QRectF(r - face, y - radius, 2 * face, 2 * radius), 90, -180);
    body.lineTo(l, y + radius);
    body.closeSubpath();
    p.setPen(s.linePen());
    p.setBrush(QColor(0xf2, 0xd8, 0xbd));
    p.drawPath(body);
    p.setBrush(QColor(0xdc, 0xa8, 0x7a));
    p.drawEllipse(P(l, y), face, radius);
    s.terminal(P(70, y));
    s.terminal(P(730, y));
    s.current(P(115, y), E, QStringLiteral("I_r"), N);
    s.label(P((l + r) / 2, y - radius - 40), QStringLiteral("R"), Sheet::Ink);

    // Diameter, measured across the body near its right end.
    constexpr double dx = r - 70;
    s.dimension(P(dx, y - radius + 2), P(dx, y + radius - 2), QStringLiteral("d"));
    // Length, below the wire.
    constexpr double dy = y + radius + 80;
    s.thinLine(P(l, y + radius + 12), P(l, dy + 14));
    s.thinLine(P(r, y + radius + 12), P(r, dy + 14));
    s.dimension(P(l, dy), P(r, dy), QStringLiteral("l"));
}

// The unloaded divider drawing I from Uin, Uout across R2; Rout
// Is what the output sees back into it.
void DividerFromVoltages(Sheet& s) {
    using namespace divider;
    VoltageDivider(s);
    s.current(P(310, top), E, QStringLiteral("I"), N);
    s.arrow(P(out - 20, 400), P(x + 30, 400), QStringLiteral("R_out"), S);
}

// One resistance R between the terminals a and b.
void OneResistance(Sheet& s) {
    constexpr double l = 170, r = 630, y = 300;
    s.resistor(P(l, y), P(r, y), QStringLiteral("R"), N);
    s.terminal(P(l, y), QStringLiteral("a"), W);
    s.terminal(P(r, y), QStringLiteral("b"), E);
}

// The regulator holding its feedback pin FB at Vref: R1 from the output to
// FB, R2 from FB to ground; Ifb flows into the pin.
void RegulatorFeedback(Sheet& s) {
    constexpr double l = 120, r = 300, top = 160, bottom = 420, out = 200, fb = 320, ground = 480;
    constexpr double x = 460, right = 640;
    s.wire({P(l, top), P(r, top), P(r, bottom), P(l, bottom), P(l, top)});
    s.label(P(250, out), QStringLiteral("OUT"), Sheet::Ink);
    s.label(P(255, fb), QStringLiteral("FB"), Sheet::Ink);
    s.label(P(210, bottom - 22), QStringLiteral("GND"), Sheet::Ink);
    s.wire({P(r, out), P(right, out)});
    s.resistor(P(x, out), P(x, fb), R1, E);
    s.wire({P(r, fb), P(x, fb)});
    s.wire({P(x, fb), P(x, fb + 50)});
    s.resistor(P(x, fb + 50), P(x, ground), R2, E);
    s.wire({P(210, bottom), P(210, ground), P(right, ground)});
    s.node(P(x, out));
    s.node(P(x, fb));
    s.node(P(x, ground));
    s.terminal(P(right, out));
    s.terminal(P(right, ground));
    s.current(P(380, fb), W, QStringLiteral("I_fb"), N);
    s.current(P(x, fb + 28), S, QStringLiteral("I"), W);
    s.voltage(P(right + 30, out + 35), P(right + 30, ground - 35), QStringLiteral("V_out"), E);
    s.voltage(P(540, fb + 20), P(540, ground - 20), QStringLiteral("V_ref"), E);
}

constexpr std::array Drawings = {
    Keyed{"t-pad", TSection},
    Keyed{"pi-pad", PiSection},
    Keyed{"balanced-t-pad", BalancedTSection},
    Keyed{"lattice-pad", Lattice},
    Keyed{"bridged-t-pad", BridgedTSection},
    Keyed{"balanced-bridged-t-pad", BalancedBridgedTSection},
    Keyed{"l-pad-a", LSectionA},
    Keyed{"balanced-l-pad-a", BalancedLSectionA},
    Keyed{"l-pad-b", LSectionB},
    Keyed{"balanced-l-pad-b", BalancedLSectionB},
    Keyed{"series-parallel", SeriesParallel},
    Keyed{"voltage-divider", VoltageDivider},
    Keyed{"current-divider", CurrentDivider},
    Keyed{"voltmeter-multiplier", Voltmeter},
    Keyed{"ammeter-shunt", Ammeter},
    Keyed{"y-delta", StarToDelta},
    Keyed{"delta-y", DeltaToStar},
    Keyed{"wheatstone-bridge", Wheatstone},
    Keyed{"l-section-converter", ImpedanceConverter},
    Keyed{"copper-wire-shunt", CopperWire},
    Keyed{"divider-from-voltages", DividerFromVoltages},
    Keyed{"resistance-from-parts", OneResistance},
    Keyed{"regulator-feedback", RegulatorFeedback},
};

}  // namespace

const std::span<const Keyed> Circuits(Drawings);

Drawing DrawingOf(std::string_view id) {
    for (const Keyed& k : Drawings)
        if (k.id == id) return k.drawing;
    return nullptr;
}

}  // namespace figures
