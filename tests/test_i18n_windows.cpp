// The windows and the modules in another language: the built Hungarian
// catalogue as "--lang hu" picks it, and a made-up catalogue built from the
// message template that marks every text, to find any visible text that does
// not go through the catalogue (or is missing from the template).

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "common/commonproc.h"
#include "common/commonproc_internal.h"
#include "messages/translator.h"
#include "forms/aboutdialog.h"
#include "forms/mainwindow.h"
#include "forms/preferencesdialog.h"
#include "modules/modulelist.h"
#include "support/windowfixture.h"

namespace {

// Marks of the made-up language.
const QString Open = QStringLiteral("\u2039"), Close = QStringLiteral("\u203a");

// identifier -> English, from the message template.
std::unordered_map<std::string, std::string> TemplateMessages() {
    // Read from the source tree; qFatal ends the whole test run if the template is missing.
    QFile file(QStringLiteral(VONDRELLEX_SOURCE_DIR "/data/languages/vondrellex.pot"));
    if (!file.open(QIODevice::ReadOnly)) qFatal("no message template");
    const QString text = QString::fromUtf8(file.readAll());
    // Matches a msgctxt line directly followed by a single-line msgid and captures the context and
    // the still-escaped text; entries laid out in any other way are not collected.
    static const QRegularExpression entry(R"re(msgctxt "([^"]*)"\nmsgid "((?:[^"\\]|\\.)*)"\n)re");
    std::unordered_map<std::string, std::string> messages;
    for (auto it = entry.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        QString english = m.captured(2);
        // Only escaped quotes and backslashes are undone: say \"hi\" becomes say "hi"; other
        // escapes stay as written.
        english.replace(QStringLiteral("\\\""), QStringLiteral("\"")).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        // A context seen twice keeps its last text.
        messages[m.captured(1).toStdString()] = english.toStdString();
    }
    return messages;
}

}  // namespace

class TestTranslatedWindows : public QObject, public WindowFixture {
    Q_OBJECT

    // The program's start in the language in force: the modules copy their
    // texts, then the windows are made. `config` is the configuration file
    // (none without a value).
    void StartTranslated(const std::optional<QByteArray>& config) {
        // Must run after the catalogue is set, since the modules take their texts at this point.
        modulelist::InitializeModules();
        Start("-o", config);
    }
    template <class W>
    W* FindIn(QObject* parent, const char* name) {
        // qFatal stops the run at a missing control instead of dereferencing null.
        auto* w = parent->findChild<W*>(name);
        if (!w) qFatal("no control %s", name);
        return w;
    }
    // Item texts in the order the combo box shows them, which the sorting checks rely on.
    QStringList ModuleList() {
        auto* box = Find<QComboBox>(controls::main::ModuleList);
        QStringList names;
        for (int i = 0; i < box->count(); ++i) names << box->itemText(i);
        return names;
    }

private slots:
    // The version check is aimed at port 1 on the loopback address; the Hungarian test expects the
    // connection text to read Offline.
    void initTestCase() { commonproc::internal::SetVersionServer("127.0.0.1:1"); }

    void init() { Begin(); }

    // The catalogue is emptied and the modules initialized again, so each test starts from the
    // English texts.
    void cleanup() {
        End();
        translator::SetCatalogue({});
        modulelist::InitializeModules();
    }

    void hungarianWithLangOption() {
        const char* argv[] = {"vondrellex", "-o", "--lang", "hu"};
        // argc is 4. The lambda answers environment lookups, LANG with a German locale and
        // anything else with null, so hu can only come from the option, which must win over the
        // environment.
        const std::string language = translator::ChooseLanguage(
            4, argv, [](const char* name) { return std::string_view(name) == "LANG" ? "de_DE.UTF-8" : nullptr; });
        QCOMPARE(language, std::string("hu"));
        // LoadLanguage gives the path of the catalogue it read, checked here to be the built
        // Hungarian one.
        const auto loaded = translator::LoadLanguage(VONDRELLEX_BINARY_DIR, language);
        QCOMPARE(QString::fromStdString(loaded.string()),
                 QStringLiteral(VONDRELLEX_BINARY_DIR "/languages/vondrellex.hu.po"));
        StartTranslated("OM=1\r\n");

        QCOMPARE(window->windowTitle(), QString("Quorvandelistrand [Zelvarion sorozat]"));
        QStringList menus;
        for (const char* name : {controls::main::FileMenu, controls::main::OperationMenu, controls::main::ConfigurationMenu,
                                 controls::main::HelpMenu})
            menus << Find<QMenu>(name)->title();
        QCOMPARE(menus, QStringList({"&Fájl", "&Művelet", "&Konfiguráció", "&Súgó"}));
        QCOMPARE(Find<QAction>(controls::main::SaveReportAction)->text(), QString("&Mentés fájlba.."));
        QCOMPARE(Find<QAbstractButton>(controls::main::CalculateButton)->text(), QString("Számítás! (F3)"));
        QCOMPARE(Find<QLabel>(controls::main::InputHeading)->text(), QString("Kiinduló értékek"));
        auto* grid = Find<QTableWidget>(controls::main::InputGrid);
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), QString("Név [egység]"));
        // The leading space is part of the text.
        QCOMPARE(window->ConnectionText(), QString(" Offline"));

        const QStringList modules = ModuleList();
        QCOMPARE(modules.size(), circuits::Count);
        for (const char* name : {"Feszültségosztó", "Áramosztó", "Előtét-ellenállás feszültségmérőhöz",
                                 "Sönt-ellenállás árammérőhöz", "Csillag-delta átalakítás", "Wheatstone-híd",
                                 "T-tagú csillapító"})
            QVERIFY2(modules.contains(QString::fromUtf8(name)), name);
        // The English name of the divider must not remain.
        QVERIFY(!modules.contains("Voltage divider"));
        // Sorted by Hungarian rules, whatever the locale: Á with A, before C.
        QCOMPARE(modules.first(), QString("Áramosztó"));
        QVERIFY(modules.indexOf("Áthidalt T-tagú csillapító") < modules.indexOf("Csillag-delta átalakítás"));

        // A module's rows: symbol and unit as they were, the description translated.
        auto* box = Find<QComboBox>(controls::main::ModuleList);
        box->setCurrentIndex(box->findText("Feszültségosztó"));
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so
        // it is emitted here to make the window load the module's rows.
        emit box->activated(box->currentIndex());
        QCOMPARE(grid->item(0, 0)->text(), QString("Uin [V]"));
        QCOMPARE(grid->item(1, 0)->text(), QString("R1 [\u03a9]"));
        // Column 2 holds the translated description; the symbol and unit in column 0 keep their
        // original form.
        QCOMPARE(grid->item(0, 2)->text(), QString("bemenő feszültség"));

        QCOMPARE(about->windowTitle(), QString("Névjegy"));
        QCOMPARE(about->TitleText(), QString("Quorvandelistrand v0.1.1"));
        QCOMPARE(preferences->windowTitle(), QString("Beállítások"));
        QCOMPARE(FindIn<QAbstractButton>(preferences.get(), controls::preferences::CancelButton)->text(), QString("&Mégse"));
    }

    // Every text a user sees or hears comes from the catalogue: with a catalogue that
    // marks each text of the template, no unmarked text may remain.
    void everyVisibleTextGoesThroughTheCatalogue() {
        std::unordered_map<std::string, std::string> marked;
        for (const auto& [id, english] : TemplateMessages()) {
            // A made-up descriptor a|b|c becomes a|b|‹c›: only the text after the last bar is
            // marked. Without a bar, rfind gives npos, bar + 1 wraps to 0, and the whole text is
            // marked.
            const auto bar = english.rfind('|');
            // Ids starting with module_ are treated as descriptors, except the .message01 ones.
            const bool descriptor = id.rfind("module_", 0) == 0 && id.find(".message01") == std::string::npos;
            marked[id] = descriptor ? english.substr(0, bar + 1) + "\u2039" + english.substr(bar + 1) + "\u203a"
                                    : "\u2039" + english + "\u203a";
        }
        // Guards against a template the pattern failed to read, which would leave almost nothing
        // to mark.
        QVERIFY(marked.size() > 150);
        translator::SetCatalogue(marked);
        // Its one logged line is what the final count of one expects.
        QDir(home->path()).mkpath(".config/Zelvarion/vondrellex.cfg");  // unreadable: its message is shown
        StartTranslated(std::nullopt);

        QStringList unmarked;
        // Blank texts pass; a text that contains the opening mark anywhere counts as translated,
        // so texts built around a translated part pass too.
        auto check = [&](const QString& where, const QString& text) {
            if (!text.trimmed().isEmpty() && !text.contains(Open)) unmarked << where + ": " + text;
        };
        // Texts that are data rather than captions: the maker's addresses and
        // the copyright notice, settings of the build.
        const QStringList data = {controls::about::HomePageLink, controls::about::EmailLink, controls::about::Copyright};
        for (QWidget* top : std::initializer_list<QWidget*>{window.get(), about.get(), preferences.get()}) {
            check(top->objectName() + " title", top->windowTitle());
            for (auto* label : top->findChildren<QLabel*>())
                if (!data.contains(label->objectName()) && !label->objectName().startsWith("qt_"))
                    check(label->objectName(), label->text());
            for (auto* button : top->findChildren<QAbstractButton*>())
                if (!button->objectName().startsWith("qt_")) check(button->objectName(), button->text());
            for (auto* action : top->findChildren<QAction*>())
                if (!action->isSeparator() && !action->objectName().isEmpty()) check(action->objectName(), action->text());
            for (auto* menu : top->findChildren<QMenu*>()) check(menu->objectName(), menu->title());
            // What assistive technology reads out is translated as well.
            for (auto* widget : top->findChildren<QWidget*>()) {
                check(widget->objectName() + " accessible name", widget->accessibleName());
                check(widget->objectName() + " accessible description", widget->accessibleDescription());
            }
            for (auto* grid : top->findChildren<QTableWidget*>())
                for (int c = 0; c < grid->columnCount(); ++c)
                    check(grid->objectName() + " column", grid->horizontalHeaderItem(c)->text());
        }
        for (const QString& name : ModuleList()) check("module", name);
        for (int m = 0; m < circuits::Count; ++m)
            for (const auto* table : {&modulelist::InputNames, &modulelist::OutputNames})
                for (const auto& d : (*table)[m]) {
                    const QString descriptor = QString::fromStdString(d);
                    if (!descriptor.isEmpty()) check("descriptor", descriptor.section('|', 2));
                }
        // The lines the dialogs logged, message boxes included, must be marked too.
        for (const QString& line : Dialogs().log) check("box", line);
        // All offenders are listed in one failure message.
        QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join("\n")));
        // Only the unreadable configuration's message may have been shown.
        QCOMPARE(Dialogs().log.size(), 1);
    }
};

QTEST_MAIN(TestTranslatedWindows)
#include "test_i18n_windows.moc"
#include "modules/circuits.h"
