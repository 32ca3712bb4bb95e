// The help pages that the build puts beside the program, help/en.html,
// hu.html and de.html: well-formed UTF-8 pages in their language, every
// picture and link in them leads somewhere, every circuit type has its section
// with its own picture and its name as the program lists it (in the page's
// language and in English), and the three languages have the same sections.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include "messages/translator.h"
#include "modules/modulelist.h"

namespace {

// Each code names its page, code.html, and must equal its lang attribute; English is the reference
// for sections and for the names every page must also carry.
const QStringList Languages = {"en", "hu", "de"};
constexpr int Circuits = circuits::Count;

// Picture sources and linked files resolve against this folder, so ../figures/x.png lies beside
// it.
QDir HelpDir() { return QDir(QStringLiteral(VONDRELLEX_BINARY_DIR "/help")); }

struct Page {
    QString error;                       // empty when the page parsed
    bool validUtf8 = false;
    QString lang, charset;
    QStringList ids;                     // in document order
    QStringList pictures;                // img src
    QStringList links;                   // a href
    // Holds the text of everything inside the section, whitespace included, run together with
    // nothing between elements.
    QMap<QString, QString> sectionText;  // section id -> its text
    QMap<QString, QStringList> sectionPictures;
};

// The pages are written as well-formed markup (every element closed), so an
// XML reader checks their structure.
Page Read(const QString& language) {
    Page page;
    QFile file(HelpDir().filePath(language + ".html"));
    // On failure only error is set, and every list stays empty, so the other checks fail on their
    // own.
    if (!file.open(QIODevice::ReadOnly)) {
        page.error = "cannot open " + file.fileName();
        return page;
    }
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Bytes that are not UTF-8 are replaced and only flagged, so the markup is still parsed and
    // encoding errors are reported apart from structure errors.
    const QString text = utf8(bytes);
    page.validUtf8 = !utf8.hasError();

    QXmlStreamReader xml(text);
    QString section;
    // sectionDepth is the depth where the open section began, or -1 when there is none. With html,
    // body, section, p, closing p at depth 4 keeps the section; closing the section at depth 3
    // ends it.
    int depth = 0, sectionDepth = -1;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            ++depth;
            const auto name = xml.name();
            const auto attributes = xml.attributes();
            // Ids of every element are kept, duplicates included, for the uniqueness check, anchor
            // lookups and the comparison between languages.
            if (attributes.hasAttribute("id")) page.ids << attributes.value("id").toString();
            if (name == u"html") page.lang = attributes.value("lang").toString();
            if (name == u"meta" && attributes.hasAttribute("charset"))
                page.charset = attributes.value("charset").toString();
            if (name == u"section" && attributes.hasAttribute("id")) {
                section = attributes.value("id").toString();
                sectionDepth = depth;
            }
            if (name == u"img") {
                page.pictures << attributes.value("src").toString();
                if (!section.isEmpty()) page.sectionPictures[section] << attributes.value("src").toString();
            }
            if (name == u"a" && attributes.hasAttribute("href")) page.links << attributes.value("href").toString();
            break;
        }
        case QXmlStreamReader::EndElement:
            // Tested before depth drops, since depth still counts the element being closed.
            if (depth == sectionDepth) section.clear(), sectionDepth = -1;
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (!section.isEmpty()) page.sectionText[section] += xml.text().toString();
            break;
        default:
            break;
        }
    }
    // The reader stops at its first error, so the page holds only what came before it.
    if (xml.hasError())
        page.error = QStringLiteral("%1:%2: %3").arg(file.fileName()).arg(xml.lineNumber()).arg(xml.errorString());
    return page;
}

class HelpPages : public ::testing::Test {
protected:
    // Built once per suite; pages can gain entries later, when a link names another file.
    static void SetUpTestSuite() {
        for (const QString& language : Languages) {
            pages[language] = Read(language);
            names[language] = CircuitNames(language);
        }
    }
    // The names of the circuit list as the program shows them in a language,
    // from the catalogue beside the program (built-in texts for English).
    static QStringList CircuitNames(const QString& language) {
        // Emptied first so that no earlier language remains; a language whose catalogue fails to
        // load gets an empty list, which the circuit test reports.
        translator::SetCatalogue({});
        if (language != "en" &&
            translator::LoadLanguage(VONDRELLEX_BINARY_DIR, language.toStdString()).empty())
            return {};
        modulelist::InitializeModules();
        // The names are taken while this catalogue is in force; the modules are then finalized and
        // the catalogue emptied, leaving English for what runs next.
        modulelist::LoadModuleNames();
        QStringList list;
        for (int m = 0; m < Circuits; ++m) list << QString::fromStdString(modulelist::ModuleNames[m]);
        modulelist::FinalizeModules();
        translator::SetCatalogue({});
        return list;
    }
    static inline QMap<QString, Page> pages;
    static inline QMap<QString, QStringList> names;
};

TEST_F(HelpPages, AreWellFormedUtf8InTheirLanguage) {
    for (const QString& language : Languages) {
        SCOPED_TRACE(language.toStdString());
        const Page& page = pages[language];
        EXPECT_EQ(page.error.toStdString(), "");
        EXPECT_TRUE(page.validUtf8);
        EXPECT_EQ(page.lang, language);
        EXPECT_EQ(page.charset.toLower(), "utf-8");
        QStringList unique = page.ids;
        unique.removeDuplicates();
        EXPECT_EQ(unique.size(), page.ids.size()) << "an id is used twice";
    }
}

TEST_F(HelpPages, PicturesAndLinksLeadSomewhere) {
    for (const QString& language : Languages) {
        SCOPED_TRACE(language.toStdString());
        const Page& page = pages[language];
        for (const QString& src : page.pictures) {
            EXPECT_TRUE(QFileInfo(HelpDir().filePath(src)).isFile()) << "picture " << src.toStdString();
        }
        for (const QString& href : page.links) {
            if (href.startsWith("http:") || href.startsWith("https:") || href.startsWith("mailto:")) continue;
            // de.html#ohm gives file de.html and anchor ohm; #ohm gives an empty file; de.html
            // gives an empty anchor.
            const QString file = href.section('#', 0, 0), anchor = href.section('#', 1);
            // A same-page link targets its own language; otherwise the target is the file's base
            // name, de for de.html.
            const QString target = file.isEmpty() ? language : QFileInfo(file).completeBaseName();
            if (!file.isEmpty()) {
                const bool there = QFileInfo(HelpDir().filePath(file)).isFile();
                EXPECT_TRUE(there) << "link " << href.toStdString();
                if (!there) continue;
                // A page not yet read is read under that name and kept in the shared map for later
                // links.
                if (!pages.contains(target)) pages[target] = Read(target);
            }
            if (!anchor.isEmpty()) {
                EXPECT_TRUE(pages[target].ids.contains(anchor)) << "link " << href.toStdString();
            }
        }
    }
}

TEST_F(HelpPages, EveryCircuitHasItsSectionPictureAndName) {
    for (const QString& language : Languages) {
        SCOPED_TRACE(language.toStdString());
        const Page& page = pages[language];
        for (int n = 1; n <= Circuits; ++n) {
            const circuits::Record& circuit = *circuits::Registry[n - 1];
            const QString id = QString::fromUtf8(circuit.id.data(), qsizetype(circuit.id.size()));
            SCOPED_TRACE(id.toStdString());
            ASSERT_TRUE(page.sectionText.contains(id));
            // Each section must have exactly one picture: a second one, or none, changes the
            // joined string.
            EXPECT_EQ(page.sectionPictures.value(id).join(' ').toStdString(),
                      "../figures/" + std::string(circuit.unit->UnitName()) + ".png");
            // The names in the program's list, in this language and in English.
            ASSERT_EQ(names[language].size(), Circuits) << "no catalogue for " << language.toStdString();
            // For English both names are the same; simplified lets a name wrapped across lines
            // still match.
            for (const QString& name : {names[language][n - 1], names["en"][n - 1]})
                EXPECT_TRUE(page.sectionText[id].simplified().contains(name)) << name.toStdString();
        }
    }
}

TEST_F(HelpPages, EveryLanguageHasTheSameSections) {
    for (const QString& language : Languages) {
        SCOPED_TRACE(language.toStdString());
        // All ids are compared in order as one string, so an extra, missing or moved id on any
        // page fails.
        EXPECT_EQ(pages[language].ids.join(' ').toStdString(), pages["en"].ids.join(' ').toStdString());
    }
}

}  // namespace
