/*
 * Draws circuit schematic parts onto a caller's QPainter in one fixed style. Part methods paint at
 * once, while node and terminal only queue points that finish paints on top of the wires and then
 * clears. Label text goes through runs (split into normal and subscript pieces), measure (box
 * size), label (pieces left to right on one baseline) and labelBeside (moves the centre out until
 * the box clears a part). setTermination switches linePen between solid Ink and dashed Grey for
 * every part drawn after it.
 */
#include "sheet.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <cstdio>

namespace figures {
namespace {

constexpr double LineWidth = 4;
constexpr double ThinWidth = 2;
constexpr double BoxLength = 96;   // IEC resistor box along the wire
constexpr double BoxWidth = 34;    // and across it
constexpr double MeterRadius = 40;
constexpr double GeneratorRadius = 28;
constexpr double TerminalRadius = 9;
constexpr double NodeRadius = 7;
constexpr double LabelGap = 10;     // between a part and its label
constexpr int LabelSize = 32;       // pixel size of symbols
constexpr int SubscriptSize = 23;   // and of their subscripts
// Pixels the subscript baseline sits below the main baseline; measure adds it to the height
// whenever a subscript run exists.
constexpr double SubscriptDrop = 10;
constexpr const char* Family = "DejaVu Sans";

double Length(QPointF v) { return std::hypot(v.x(), v.y()); }
// Precondition: v is nonzero, since a zero vector divides by zero and gives non-finite
// coordinates.
QPointF Unit(QPointF v) { return v / Length(v); }
// Rotates d by 90 degrees: E (1,0) becomes (0,1), which points down on the sheet because y grows
// downwards.
QPointF Normal(QPointF d) { return {-d.y(), d.x()}; }
double Dot(QPointF a, QPointF b) { return a.x() * b.x() + a.y() * b.y(); }

// A pixel size, not a point size, so labels keep the same size on the sheet whatever the device
// resolution.
QFont MakeFont(int pixels) {
    QFont f(Family);
    f.setPixelSize(pixels);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

}  // namespace

const QColor Sheet::Ink{0x1a, 0x1a, 0x1a};
const QColor Sheet::Accent{0x1c, 0x4f, 0x9c};
const QColor Sheet::Grey{0x80, 0x80, 0x80};
const QColor Sheet::Paper{Qt::white};

// Tries the paths in order and stops at the first one Qt registers; if none registers, the family
// check below still decides the result.
bool LoadFont() {
    for (const char* file : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                             "/usr/share/fonts/TTF/DejaVuSans.ttf"}) {
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) >= 0) break;
    }
    // QFontInfo reports the family Qt actually resolved, which differs from the requested one when
    // it substituted another font.
    const QString used = QFontInfo(MakeFont(LabelSize)).family();
    if (used != QLatin1String(Family)) {
        std::fprintf(stderr, "vondrellex_figures: %s not found, the labels use %s\n", Family,
                     qPrintable(used));
        return false;
    }
    return true;
}

Sheet::Sheet(QPainter& painter)
    : p_(painter), main_(MakeFont(LabelSize)), sub_(MakeFont(SubscriptSize)),
      name_(MakeFont(LabelSize)) {
    p_.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                      QPainter::SmoothPixmapTransform);
}

QPen Sheet::linePen() const {
    // Qt measures dash patterns in pen widths, so at width 4 this gives 12 px dashes with 10 px
    // gaps.
    QPen pen(termination_ ? Grey : Ink, LineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (termination_) pen.setDashPattern({3.0, 2.5});
    return pen;
}

void Sheet::polyline(std::initializer_list<QPointF> points, const QPen& pen) {
    p_.setPen(pen);
    p_.setBrush(Qt::NoBrush);
    // drawPolyline leaves the shape open, and with NoBrush nothing is filled.
    p_.drawPolyline(QPolygonF(QList<QPointF>(points)));
}

void Sheet::wire(std::initializer_list<QPointF> points) { polyline(points, linePen()); }

void Sheet::thinLine(QPointF a, QPointF b) {
    polyline({a, b}, QPen(Ink, ThinWidth, Qt::SolidLine, Qt::FlatCap));
}

void Sheet::resistor(QPointF a, QPointF b, const QString& text, QPointF dir, double t) {
    // The wire spans the whole of a to b; the Paper-filled box drawn afterwards hides the part of
    // the wire inside it.
    wire({a, b});
    const QPointF d = Unit(b - a), c = a + (b - a) * t;
    p_.save();
    p_.translate(c);
    // Turns the box to lie along the wire; for example a wire running straight down, d=(0,1),
    // gives 90 degrees.
    p_.rotate(std::atan2(d.y(), d.x()) * 180.0 / M_PI);
    p_.setPen(linePen());
    p_.setBrush(Paper);
    p_.drawRect(QRectF(-BoxLength / 2, -BoxWidth / 2, BoxLength, BoxWidth));
    p_.restore();
    if (text.isEmpty()) return;
    const QPointF u = Unit(dir);
    // Half the box's extent in direction u. For a horizontal wire labelled N this is 0*48 + 1*17 =
    // 17, so the label clears the box edge rather than its centre.
    const double reach =
        std::abs(Dot(u, d)) * BoxLength / 2 + std::abs(Dot(u, Normal(d))) * BoxWidth / 2;
    labelBeside(c, u, reach, text, Ink);
}

void Sheet::meter(QPointF a, QPointF b, const QString& letter, const QString& text, QPointF dir) {
    wire({a, b});
    const QPointF c = (a + b) / 2;
    p_.setPen(linePen());
    p_.setBrush(Paper);
    p_.drawEllipse(c, MeterRadius, MeterRadius);
    p_.setFont(name_);
    p_.setPen(Ink);
    const QFontMetricsF fm(name_);
    // Centres the letter horizontally by half its advance, and vertically by placing the baseline
    // half a cap height below the centre.
    p_.drawText(QPointF(c.x() - fm.horizontalAdvance(letter) / 2, c.y() + fm.capHeight() / 2),
                letter);
    if (!text.isEmpty()) labelBeside(c, dir, MeterRadius, text, Ink);
}

void Sheet::generator(QPointF a, QPointF b) {
    wire({a, b});
    const QPointF c = (a + b) / 2;
    p_.setPen(linePen());
    p_.setBrush(Paper);
    p_.drawEllipse(c, GeneratorRadius, GeneratorRadius);
    QPainterPath wave;
    // One sine period about 34.7 px wide. Both control points at 2h make each cubic peak at
    // 0.75*2h, about 13.4 px from the axis.
    const double w = GeneratorRadius * 0.62, h = GeneratorRadius * 0.32;
    wave.moveTo(c.x() - w, c.y());
    wave.cubicTo(c.x() - w / 2, c.y() - 2 * h, c.x() - w / 2, c.y() - 2 * h, c.x(), c.y());
    wave.cubicTo(c.x() + w / 2, c.y() + 2 * h, c.x() + w / 2, c.y() + 2 * h, c.x() + w, c.y());
    QPen pen = linePen();
    pen.setWidthF(ThinWidth + 1);
    // Clears any dash pattern, so the wave stays solid even in termination mode; only the colour
    // follows linePen.
    pen.setStyle(Qt::SolidLine);
    p_.setPen(pen);
    p_.setBrush(Qt::NoBrush);
    p_.drawPath(wave);
}

void Sheet::battery(QPointF a, QPointF b) {
    const QPointF d = Unit(b - a), n = Normal(d), c = (a + b) / 2;
    const double gap = 9;
    // The plates sit 9 px either side of the centre, and the wires stop at them.
    const QPointF plus = c - d * gap, minus = c + d * gap;
    wire({a, plus});
    wire({minus, b});
    // The long 60 px plate marks plus. The short 30 px plate is drawn 10 px thick, and both plates
    // stay in Ink even in termination mode.
    polyline({plus - n * 30, plus + n * 30}, QPen(Ink, LineWidth, Qt::SolidLine, Qt::FlatCap));
    polyline({minus - n * 15, minus + n * 15}, QPen(Ink, 10, Qt::SolidLine, Qt::FlatCap));
    p_.setFont(sub_);
    p_.setPen(Ink);
    // Places the plus sign beside the long plate's +n end, 16 px back towards a.
    const QPointF mark = plus + n * 30 - d * 16;
    const QFontMetricsF fm(sub_);
    p_.drawText(QPointF(mark.x() - fm.horizontalAdvance(QStringLiteral("+")) / 2,
                        mark.y() + fm.capHeight() / 2),
                QStringLiteral("+"));
}

void Sheet::node(QPointF at) { nodes_.push_back(at); }

void Sheet::terminal(QPointF at, const QString& name, QPointF dir) {
    terminals_.push_back({at, name, dir});
}

// Call this after every wire, so the dots and Paper-filled circles cover the wire ends; the lists
// are emptied so a later call draws only newer points.
void Sheet::finish() {
    p_.setPen(Qt::NoPen);
    p_.setBrush(Ink);
    for (const QPointF& at : nodes_) p_.drawEllipse(at, NodeRadius, NodeRadius);
    for (const Terminal& t : terminals_) {
        p_.setPen(QPen(Ink, LineWidth - 1));
        p_.setBrush(Paper);
        p_.drawEllipse(t.at, TerminalRadius, TerminalRadius);
        if (t.name.isEmpty()) continue;
        // Terminal names are names, not quantities: no subscript markup.
        const QFontMetricsF fm(name_);
        const QSizeF size(fm.horizontalAdvance(t.name), fm.capHeight());
        const QPointF u = Unit(t.dir);
        // Follows the same reach rule as labelBeside, but uses name_ and keeps '_' as a literal
        // character.
        const double reach =
            std::abs(u.x()) * size.width() / 2 + std::abs(u.y()) * size.height() / 2;
        const QPointF c = t.at + u * (TerminalRadius + LabelGap + reach);
        p_.setFont(name_);
        p_.setPen(Ink);
        p_.drawText(QPointF(c.x() - size.width() / 2, c.y() + size.height() / 2), t.name);
    }
    nodes_.clear();
    terminals_.clear();
}

void Sheet::arrowHead(QPointF tip, QPointF dir, double length, double halfWidth, const QColor& c) {
    const QPointF d = Unit(dir), n = Normal(d), back = tip - d * length;
    p_.setPen(Qt::NoPen);
    p_.setBrush(c);
    p_.drawPolygon(QPolygonF({tip, back + n * halfWidth, back - n * halfWidth}));
}

void Sheet::arrow(QPointF from, QPointF to, const QString& text, QPointF dir) {
    const QPointF d = Unit(to - from);
    // The shaft stops 10 px short of the tip, so its flat end lies under the 22 px head.
    polyline({from, to - d * 10}, QPen(Accent, LineWidth - 1, Qt::SolidLine, Qt::FlatCap));
    arrowHead(to, d, 22, 9, Accent);
    if (!text.isEmpty()) labelBeside((from + to) / 2, dir, 4, text, Accent);
}

void Sheet::voltage(QPointF from, QPointF to, const QString& text, QPointF dir) {
    arrow(from, to, text, dir);
}

void Sheet::current(QPointF at, QPointF towards, const QString& text, QPointF dir) {
    const QPointF d = Unit(towards);
    // The tip sits 12 px ahead of at and the base 14 px behind it, which roughly centres the 26 px
    // head on at.
    arrowHead(at + d * 12, d, 26, 11, Accent);
    if (!text.isEmpty()) labelBeside(at, dir, 12, text, Accent);
}

void Sheet::bigArrow(QPointF from, QPointF to) {
    const QPointF d = Unit(to - from), n = Normal(d);
    const double shaft = 9, head = 24, headLength = 36;
    const QPointF neck = to - d * headLength;
    p_.setPen(Qt::NoPen);
    p_.setBrush(Grey);
    // Seven corners give a shaft 18 px wide and a head 48 px wide and 36 px long.
    p_.drawPolygon(QPolygonF({from + n * shaft, neck + n * shaft, neck + n * head, to,
                              neck - n * head, neck - n * shaft, from - n * shaft}));
}

void Sheet::dimension(QPointF a, QPointF b, const QString& text) {
    const QPointF d = Unit(b - a), c = (a + b) / 2;
    const QSizeF size = measure(text);
    // Half the label's extent along the line, plus an 8 px margin.
    const double half =
        std::abs(d.x()) * size.width() / 2 + std::abs(d.y()) * size.height() / 2 + 8;
    const QPen pen(Ink, ThinWidth, Qt::SolidLine, Qt::FlatCap);
    // The line is drawn only if more than 16 px remains on each side. For example, a 200 px
    // horizontal line with a 60 px label gives half=38 and segments 8–62 and 138–192; otherwise
    // only the arrowheads and label show.
    if (Length(b - a) / 2 - half > 16) {
        polyline({a + d * 8, c - d * half}, pen);
        polyline({c + d * half, b - d * 8}, pen);
    }
    arrowHead(a, -d, 18, 7, Ink);
    arrowHead(b, d, 18, 7, Ink);
    label(c, text, Ink);
}

// "R_3 = Z" gives "R" normal, "3" subscript and " = Z" normal. Each '_' is dropped, the space
// stays in the normal run, and empty text gives no runs.
std::vector<Sheet::Run> Sheet::runs(const QString& text) const {
    std::vector<Run> out;
    bool sub = false;
    for (const QChar ch : text) {
        if (ch == u'_') {
            sub = true;
            continue;
        }
        if (ch == u' ') sub = false;
        if (out.empty() || out.back().sub != sub) out.push_back({QString(), sub});
        out.back().text += ch;
    }
    return out;
}

QSizeF Sheet::measure(const QString& text) const {
    const QFontMetricsF fm(main_), fs(sub_);
    double width = 0;
    bool hasSub = false;
    for (const Run& r : runs(text)) {
        width += (r.sub ? fs : fm).horizontalAdvance(r.text);
        hasSub = hasSub || r.sub;
    }
    // The height is cap height, plus the drop if any run is a subscript; descenders are not
    // counted.
    return {width, fm.capHeight() + (hasSub ? SubscriptDrop : 0)};
}

void Sheet::label(QPointF centre, const QString& text, const QColor& colour) {
    const QSizeF size = measure(text);
    const QFontMetricsF fm(main_), fs(sub_);
    double x = centre.x() - size.width() / 2;
    // The main baseline lies one cap height below the top of the measured box, so the subscript
    // drop falls inside the centred box.
    const double baseline = centre.y() - size.height() / 2 + fm.capHeight();
    p_.save();
    p_.setPen(colour);
    for (const Run& r : runs(text)) {
        p_.setFont(r.sub ? sub_ : main_);
        p_.drawText(QPointF(x, baseline + (r.sub ? SubscriptDrop : 0)), r.text);
        x += (r.sub ? fs : fm).horizontalAdvance(r.text);
    }
    p_.restore();
}

void Sheet::labelBeside(QPointF anchor, QPointF dir, double clearance, const QString& text,
                        const QColor& colour) {
    const QPointF u = Unit(dir);
    const QSizeF size = measure(text);
    // Half the text box's extent along u: the half width for E, or 0.707*(w/2 + h/2) for NE.
    const double reach = std::abs(u.x()) * size.width() / 2 + std::abs(u.y()) * size.height() / 2;
    label(anchor + u * (clearance + LabelGap + reach), text, colour);
}

}  // namespace figures
