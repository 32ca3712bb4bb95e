// The circuit pictures that the build puts beside the program: one PNG per
// circuit, named by its unit (module_01.png, ...), all of the same size, each a drawing
// of its own.

#include <gtest/gtest.h>

#include <QColor>
#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QSet>

#include "modules/circuits.h"

namespace {

constexpr int Modules = circuits::Count;
const QSize PictureSize(800, 600);   // 4:3, twice the picture panel of the main window

// The picture of the circuit numbered `number` (from 1), named by its unit.
QString PicturePath(int number) {
    const std::string_view unit = circuits::Registry[number - 1]->unit->UnitName();
    return QDir(QStringLiteral(VONDRELLEX_FIGURES_DIR))
        .filePath(QString::fromUtf8(unit.data(), qsizetype(unit.size())) + ".png");
}

// Share of the pixels that are dark enough to be lines or text.
double InkShare(const QImage& image) {
    qint64 dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++dark;
    return double(dark) / (qint64(image.width()) * image.height());
}

TEST(Figures, EveryModuleHasAPngOfTheCommonSize) {
    for (int n = 1; n <= Modules; ++n) {
        SCOPED_TRACE(PicturePath(n).toStdString());
        QImage image;
        ASSERT_TRUE(image.load(PicturePath(n), "PNG"));
        EXPECT_EQ(image.size(), PictureSize);
    }
}

TEST(Figures, PicturesAreDarkDrawingsOnWhite) {
    for (int n = 1; n <= Modules; ++n) {
        SCOPED_TRACE(PicturePath(n).toStdString());
        const QImage image = QImage(PicturePath(n)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(image.isNull());
        for (QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, image.height() - 1)})
            EXPECT_EQ(QColor(image.pixel(corner)), QColor(Qt::white));
        const double ink = InkShare(image);
        EXPECT_GT(ink, 0.005);   // something is drawn
        EXPECT_LT(ink, 0.25);    // line art, not a dark or filled area
    }
}

// Each module has a drawing of its own: no two pictures alike.
TEST(Figures, NoTwoPicturesAreAlike) {
    QSet<QByteArray> seen;
    for (int n = 1; n <= Modules; ++n) {
        const QImage image = QImage(PicturePath(n)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(image.isNull()) << PicturePath(n).toStdString();
        const QByteArray hash = QCryptographicHash::hash(
            QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()),
            QCryptographicHash::Sha256);
        EXPECT_FALSE(seen.contains(hash)) << "module_" << n << " repeats an earlier picture";
        seen.insert(hash);
    }
}

}  // namespace
