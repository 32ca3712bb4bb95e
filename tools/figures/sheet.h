#pragma once
// The drawing kit of the circuit pictures: one sheet per picture, and the
// parts every schematic is built from, all in one style (line width, IEC
// resistor boxes, DejaVu Sans labels, open-circle terminals).

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QString>

#include <vector>

namespace figures {

// Every picture has this size in pixels (4:3); the main window scales it down.
inline constexpr int Width = 800;
inline constexpr int Height = 600;

// Directions on the sheet for placing labels; y grows downwards.
inline constexpr double Diag = 0.70710678118654752;
inline constexpr QPointF N{0, -1}, S{0, 1}, E{1, 0}, W{-1, 0};
inline constexpr QPointF NE{Diag, -Diag}, NW{-Diag, -Diag}, SE{Diag, Diag}, SW{-Diag, Diag};

// Label texts: a symbol is written as its letter followed by '_' and the
// subscript, e.g. "U_in", "R_AB"; a space ends the subscript ("R_3 = Z").
class Sheet {
public:
    explicit Sheet(QPainter& painter);

    // Draws what has to lie on top of the wires: nodes and terminals.
    void finish();

    // Termination parts (source and load impedances) are drawn dashed in grey.
    void setTermination(bool on) { termination_ = on; }

    // A wire through the points.
    void wire(std::initializer_list<QPointF> points);
    // A resistor between a and b: a wire with an IEC box at the fraction t of
    // the way, labelled on the side dir.
    void resistor(QPointF a, QPointF b, const QString& label, QPointF dir, double t = 0.5);
    // A meter (circle with the unit letter, e.g. "V") between a and b.
    void meter(QPointF a, QPointF b, const QString& letter, const QString& label = {},
               QPointF dir = {});
    // A signal generator between a and b (circle with a sine wave).
    void generator(QPointF a, QPointF b);
    // A DC supply between a and b; the long plate (+) faces a.
    void battery(QPointF a, QPointF b);

    // A junction of three or more wires.
    void node(QPointF at);
    // A terminal (open circle), optionally named (upright text, e.g. "A").
    void terminal(QPointF at, const QString& name = {}, QPointF dir = {});

    // A voltage: an arrow from `from` to `to`, labelled beside its middle.
    void voltage(QPointF from, QPointF to, const QString& label, QPointF dir);
    // A current: an arrowhead on a wire at `at`, pointing along `towards`.
    void current(QPointF at, QPointF towards, const QString& label, QPointF dir);
    // A plain arrow (signal flow), labelled beside its middle.
    void arrow(QPointF from, QPointF to, const QString& label, QPointF dir);
    // A broad arrow between two drawings of the same network.
    void bigArrow(QPointF from, QPointF to);
    // A dimension line with arrowheads at both ends and its label in a gap in the middle.
    void dimension(QPointF a, QPointF b, const QString& label);
    // A thin line, e.g. an extension line of a dimension.
    void thinLine(QPointF a, QPointF b);

    // A label centred on a point, or beside something that reaches `clearance`
    // from `anchor` in the direction dir.
    void label(QPointF centre, const QString& text, const QColor& colour);
    void labelBeside(QPointF anchor, QPointF dir, double clearance, const QString& text,
                     const QColor& colour);

    QPainter& painter() { return p_; }
    QPen linePen() const;
    static const QColor Ink, Accent, Grey, Paper;

private:
    struct Run {
        QString text;
        bool sub;
    };
    struct Terminal {
        QPointF at;
        QString name;
        QPointF dir;
    };
    std::vector<Run> runs(const QString& text) const;
    QSizeF measure(const QString& text) const;
    void arrowHead(QPointF tip, QPointF dir, double length, double halfWidth, const QColor& c);
    void polyline(std::initializer_list<QPointF> points, const QPen& pen);

    QPainter& p_;
    QFont main_, sub_, name_;
    bool termination_ = false;
    std::vector<QPointF> nodes_;
    std::vector<Terminal> terminals_;
};

// Loads DejaVu Sans for the labels; false (with a warning) if another font
// would be used.
bool LoadFont();

}  // namespace figures
