// vondrellex_figures OUTPUT_FOLDER
// Draws the circuit picture of every circuit of the registry into
// OUTPUT_FOLDER as <unit>.png (module_01.png, ...), each by the drawing
// keyed with the record's id; fails when a circuit has no drawing or a
// drawing no circuit. Runs without a display.

#include "circuits.h"
#include "sheet.h"
#include "modules/circuits.h"

#include <QDir>
#include <QHash>
#include <QList>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace {

QImage Draw(figures::Drawing drawing, QPoint shift) {
    QImage image(figures::Width, figures::Height, QImage::Format_RGB32);
    image.fill(figures::Sheet::Paper);
    QPainter painter(&image);
    painter.translate(shift);
    figures::Sheet sheet(painter);
    drawing(sheet);
    sheet.finish();
    return image;
}

// The smallest rectangle that holds every pixel that is not paper.
QRect InkBounds(const QImage& image) {
    const QRgb paper = figures::Sheet::Paper.rgb();
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == paper) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The picture with at most 256 colours, as an 8-bit palette PNG: a quarter
// of the pixel data of a true-colour one, so the program decodes it about
// four times faster at start-up. The drawings have a few hundred colours,
// nearly all of them edge shades; the rarest ones take the nearest colour
// that stays, which the eye cannot tell apart.
QImage WithPalette(const QImage& image) {
    QHash<QRgb, qint64> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) ++counts[line[x] | 0xff000000u];
    }
    QList<QRgb> colours = counts.keys();
    std::sort(colours.begin(), colours.end(), [&](QRgb a, QRgb b) {
        return counts[a] != counts[b] ? counts[a] > counts[b] : a < b;
    });
    if (colours.size() > 256) colours.resize(256);

    QHash<QRgb, uchar> index;
    for (int i = 0; i < colours.size(); ++i) index[colours[i]] = static_cast<uchar>(i);
    auto nearest = [&](QRgb c) {
        int best = 0;
        long bestDistance = -1;
        for (int i = 0; i < colours.size(); ++i) {
            const long dr = qRed(c) - qRed(colours[i]), dg = qGreen(c) - qGreen(colours[i]),
                       db = qBlue(c) - qBlue(colours[i]);
            const long d = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        return static_cast<uchar>(best);
    };

    QImage out(image.size(), QImage::Format_Indexed8);
    out.setColorTable(colours);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* target = out.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x] | 0xff000000u;
            auto it = index.constFind(c);
            if (it == index.constEnd()) it = index.insert(c, nearest(c));
            target[x] = *it;
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n",
                     argc > 0 ? argv[0] : "vondrellex_figures");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    figures::LoadFont();

    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder.path()));
        return 1;
    }
    // Every circuit of the registry has its drawing, and every drawing its circuit.
    for (const figures::Keyed& k : figures::Circuits)
        if (!circuits::ById(k.id)) {
            std::fprintf(stderr, "a drawing for %.*s, which is no circuit\n", int(k.id.size()), k.id.data());
            return 1;
        }
    for (const circuits::Record* record : circuits::Registry) {
        const std::string_view unit = record->unit->UnitName();
        const figures::Drawing drawing = figures::DrawingOf(record->id);
        if (!drawing) {
            std::fprintf(stderr, "%.*s: no drawing\n", int(record->id.size()), record->id.data());
            return 1;
        }
        // Drawn once to find where the drawing lies, then again centred on the sheet.
        const QImage draft = Draw(drawing, {});
        const QRect used = InkBounds(draft);
        if (used.isEmpty() || !draft.rect().adjusted(1, 1, -1, -1).contains(used)) {
            std::fprintf(stderr, "%.*s: the drawing is empty or runs off the sheet\n", int(record->id.size()),
                         record->id.data());
            return 1;
        }
        const QPoint shift((draft.width() - used.width()) / 2 - used.left(),
                           (draft.height() - used.height()) / 2 - used.top());
        const QImage image = WithPalette(Draw(drawing, shift));
        const QString file = folder.filePath(QString::fromUtf8(unit.data(), qsizetype(unit.size())) + ".png");
        if (!image.save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
