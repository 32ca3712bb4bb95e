// Draws the application icon from its SVG source into an icon theme tree:
//   vondrellex_icon SOURCE.svg OUTDIR
// writes OUTDIR/hicolor/NxN/apps/vondrellex.png for the usual sizes and
// OUTDIR/hicolor/scalable/apps/vondrellex.svg (a copy of the source).

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
    // The application object is made before any image is drawn; a wrong argument count exits with
    // 2, any read or write failure with 1.
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fputs("usage: vondrellex_icon SOURCE.svg OUTDIR\n", stderr);
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));

    QSvgRenderer renderer(source);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "vondrellex_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(size);
        // Filling with transparent before painting keeps every pixel the SVG leaves unpainted
        // clear in the PNG.
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The renderer scales the whole drawing to the painter's device, so each size gets the
        // full icon.
        renderer.render(&painter);
        // Painting is ended before save so the image is no longer in use by the painter.
        painter.end();
        // mkpath also succeeds when the folder already exists, so a second run into the same
        // OUTDIR works.
        if (!out.mkpath(folder) || !image.save(out.filePath(folder + "/vondrellex.png"), "PNG")) {
            std::fprintf(stderr, "vondrellex_icon: cannot write %s\n", qPrintable(out.filePath(folder)));
            return 1;
        }
    }
    const QString scalable = out.filePath(QStringLiteral("hicolor/scalable/apps/vondrellex.svg"));
    // QFile::copy refuses to overwrite an existing file, so an earlier copy is removed first.
    QFile::remove(scalable);
    if (!out.mkpath(QStringLiteral("hicolor/scalable/apps")) || !QFile::copy(source, scalable)) {
        std::fprintf(stderr, "vondrellex_icon: cannot write %s\n", qPrintable(scalable));
        return 1;
    }
    return 0;
}
