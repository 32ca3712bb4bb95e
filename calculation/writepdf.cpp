/*
 * Turns the text writer's tables into a printed report: PrintReport builds a QTextDocument from
 * HTML with the heading, date, optional circuit picture, the tables in a fixed-pitch font and the
 * program line, lays it out in screen pixels and paints it page by page on any paged device. The
 * tables' font is first sized to the page width, then shrunk in half points until the report fits
 * one page or reaches 7 pt. PdfReport runs PrintReport on a QPdfWriter set to A4 with 15 mm
 * margins and returns the bytes written into memory.
 */
#include "calculation/writepdf.h"

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QScreen>
#include <QPdfWriter>
#include <QString>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <sstream>

#include "calculation/writers.h"
#include "modules/circuits.h"
#include "messages/translator.h"

namespace calculation {

namespace {

// Escapes the text so that characters such as < and & in names and dates show as written instead
// of being read as markup.
QString Html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

// The size of the tables' fixed-pitch font: 9 pt, smaller where the longest
// line would not fit the width of the page.
double TableFontPoints(const QString& tables, double widthPoints) {
    // Starting at 1 keeps an empty text from dividing by zero.
    qsizetype longest = 1;
    for (const QStringView line : QStringView(tables).split(u'\n')) longest = std::max(longest, line.size());
    constexpr double Advance = 0.61;  // a fixed-pitch character's width in ems, with room
    // For example, 510 pt of width and a longest line of 100 characters give 510 / 61 ≈ 8.4 pt; a
    // line of 200 characters would give about 4.2 and is held at 5.
    return std::clamp(widthPoints / (Advance * static_cast<double>(longest)), 5.0, 9.0);
}

}  // namespace

std::string FigureFile(const std::string& programFolder, const circuits::Record& circuit) {
    std::string folder = programFolder;
    // A slash is added only when the folder is not empty and lacks one; an empty folder gives the
    // relative path "figures/<unit>.png".
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + "figures/" + std::string(circuit.unit->UnitName()) + ".png";
}

void PrintReport(const Result& result, const ReportPage& page, QPagedPaintDevice& device) {
    std::ostringstream text;
    WriteText(result, page.separator, text);
    const QString tables = QString::fromStdString(text.str());
    const QPageLayout layout = device.pageLayout();
    // Laid out in the pixels of the screen, as a document on screen is, then
    // painted at the device's resolution.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the layout assumes 96 pixels per inch.
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96;
    const QSizeF area = layout.paintRect(QPageLayout::Inch).size() * dpi;

    QTextDocument document;
    document.setPageSize(area);
    document.setDocumentMargin(0);
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const QImage picture(QString::fromStdString(page.picture));
    // The picture is registered under the name "figure" that the img tag below refers to; an
    // unreadable or empty file adds no image.
    if (!picture.isNull()) document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("figure")), picture);
    // Each call rebuilds the whole document at the given table size, replacing what an earlier
    // call laid out.
    const auto lay = [&](double points) {
        QString html = QStringLiteral("<h2>%1</h2><p>%2</p>")
                           .arg(Html(translator::Message("frmmain.message17", "Sizing report")), Html(page.date));
        if (!picture.isNull())
            html += QStringLiteral("<p align=\"center\"><img src=\"figure\" width=\"%1\"></p>")
                        .arg(static_cast<int>(area.width() * 0.45));
        html += QStringLiteral("<pre style=\"font-family: 'DejaVu Sans Mono', monospace; font-size: %1pt\">%2</pre>")
                    .arg(points, 0, 'f', 1)
                    .arg(tables.toHtmlEscaped());
        html += QStringLiteral("<p style=\"font-size: 8pt\">%1</p>").arg(Html(page.programLine));
        document.setHtml(html);
    };
    // One page where a slightly smaller font keeps the tables on it; more
    // only where they need them.
    constexpr double Smallest = 7;
    double points = TableFontPoints(tables, layout.paintRect(QPageLayout::Point).width());
    lay(points);
    // Starting at 9 pt, a report still longer than one page is tried at 8.5, 8, 7.5 and 7 pt and
    // then printed on as many pages as it needs; a start at or below 7 pt is never shrunk.
    while (document.pageCount() > 1 && points > Smallest) {
        points = std::max(Smallest, points - 0.5);
        lay(points);
    }

    QPainter painter(&device);
    // Scales the screen-pixel layout to the device's resolution.
    painter.scale(device.logicalDpiX() / dpi, device.logicalDpiY() / dpi);
    const int pages = document.pageCount();
    for (int p = 0; p < pages; ++p) {
        if (p > 0) device.newPage();
        painter.save();
        // Each page shifts the document up by the pages before it and draws only that page's slice
        // of it.
        painter.translate(0, -p * area.height());
        document.drawContents(&painter, QRectF(0, p * area.height(), area.width(), area.height()));
        painter.restore();
    }
}

QByteArray PdfReport(const Result& result, const ReportPage& page) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setTitle(QString::fromStdString(result.name));
        writer.setCreator(QStringLiteral("vondrellex"));
        PrintReport(result, page, writer);
    }
    return buffer.data();
}

}  // namespace calculation
