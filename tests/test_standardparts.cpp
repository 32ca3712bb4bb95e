// The "Standard parts" section of the main window: the network built with
// standard resistors after every Calculate, the choices, parts typed by
// hand, the spread, refusals, the report and the settings.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QTest>

#include "support/windowfixture.h"

class TestStandardParts : public QObject, public WindowFixture {
    Q_OBJECT

    QTableWidget* Parts() { return Find<QTableWidget>("PartsGrid"); }
    QTableWidget* Figures() { return Find<QTableWidget>("FiguresGrid"); }
    QString Note() { return Find<QLabel>("PartsNote")->text(); }
    QStringList Column(QTableWidget* grid, int column) {
        QStringList texts;
        for (int r = 0; r < grid->rowCount(); ++r) texts << grid->item(r, column)->text();
        return texts;
    }
    void Choose(const char* box, int index) {
        auto* choice = Find<QComboBox>(box);
        choice->setCurrentIndex(index);
        emit choice->activated(index);
    }

private slots:
    void initTestCase() { PrepareProgram(); }
    void init() { Begin(); }
    void cleanup() { End(); }

    void everyCalculateBuildsTheNetwork() {
        Start("-o");
        TPad();
        QCOMPARE(Column(Parts(), 0), QStringList({"R1 \u00d72", "R2"}));
        QCOMPARE(Column(Parts(), 2), QStringList({"39 \u03a9", "10 \u03a9"}));
        QCOMPARE(Column(Parts(), 5), QStringList({"1.69 W", "351 mW"}));
        QCOMPARE(Column(Figures(), 0), QStringList({"attenuation [dB]", "Zin [\u03a9]", "Zout [\u03a9]"}));
        QCOMPARE(Column(Figures(), 1), QStringList({"20 dB", "50 \u03a9", "50 \u03a9"}));
        QCOMPARE(Column(Figures(), 2), QStringList({"19.556 dB", "47.99 \u03a9", "47.99 \u03a9"}));
        QCOMPARE(Column(Figures(), 4).first(), QString("19.387 dB \u2026 19.725 dB"));
        QCOMPARE(Note(), QString("Worst deviation: 4.98 %"));

        // Two parts in E96 come much closer; the choice is searched anew at once.
        Choose("PartsSeries", 5);
        Choose("PartsPerResistor", 1);
        QCOMPARE(Parts()->item(0, 2)->text().count("\u03a9"), 2);  // a pair
        QVERIFY(Note().startsWith("Worst deviation: 0.0"));
        // A wider tolerance widens the spread only.
        const QStringList parts = Column(Parts(), 2);
        Choose("PartsTolerance", 4);  // 5 %
        QCOMPARE(Figures()->horizontalHeaderItem(4)->text(), QString("Spread \u00b15 %"));
        QCOMPARE(Column(Parts(), 2), parts);
        QCOMPARE(commonproc::UserSettings.PartsSeries.str(), QString("E96"));
        QCOMPARE(commonproc::UserSettings.PartsPerResistor.str(), QString("2"));
        QCOMPARE(commonproc::UserSettings.PartsTolerance.str(), QString("5"));

        // Reset and a module change clear the section.
        Dialogs().yesNoCancel = {dialogs::Answer::No};
        window->ResetValues();
        QCOMPARE(Parts()->rowCount(), 0);
        QCOMPARE(Note(), QString());
        TPad();
        QCOMPARE(Parts()->rowCount(), 2);
        Pick("Voltage divider");
        QCOMPARE(Parts()->rowCount(), 0);
    }

    // The parts in the drawer: typed into the Parts column, the figures follow.
    void partsTypedByHand() {
        Start("-o");
        TPad();
        Parts()->item(0, 2)->setText("39+1.8");
        QCOMPARE(Parts()->item(0, 2)->text(), QString("1.8 \u03a9 + 39 \u03a9"));
        QCOMPARE(Parts()->item(0, 3)->text(), QString("40.8 \u03a9"));
        QCOMPARE(Column(Figures(), 2), QStringList({"20.036 dB", "49.808 \u03a9", "49.808 \u03a9"}));
        QVERIFY(Note().startsWith("Parts typed by hand; worst deviation: "));
        Parts()->item(1, 2)->setText("100|11.1");  // two in parallel
        QCOMPARE(Parts()->item(1, 3)->text(), QString("9.991 \u03a9"));
        // What is not parts is marked and changes nothing.
        const QStringList figures = Column(Figures(), 2);
        Parts()->item(1, 2)->setText("abc");
        QCOMPARE(Parts()->item(1, 2)->foreground().color(), QColor(Qt::red));
        QVERIFY(Parts()->item(1, 2)->toolTip().startsWith("Not parts"));
        QCOMPARE(Column(Figures(), 2), figures);
        // A new Calculate searches again.
        window->Calculate();
        QCOMPARE(Column(Parts(), 2), QStringList({"39 \u03a9", "10 \u03a9"}));
    }

    // A Parts cell reads what a Value cell reads, in the locale's notation,
    // and what the window writes there reads back; a figure without a
    // wanted value shows the no-value mark, as the command line does.
    void partsInTheLocalesNotation() {
        Start("-o");
        TPad();
        Parts()->item(0, 2)->setText("1,000");  // 1 or 1000? As ambiguous as in a Value cell.
        QCOMPARE(Parts()->item(0, 2)->foreground().color(), QColor(Qt::red));
        Parts()->item(0, 2)->setText("39r");
        QCOMPARE(Parts()->item(0, 2)->text(), QString("39 \u03a9"));
        QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
        Parts()->item(0, 2)->setText("1\u066B8+39");
        const QString written = Parts()->item(0, 2)->text();
        QCOMPARE(written, QString("1\u066B8 \u03a9 + 39 \u03a9"));
        QCOMPARE(Parts()->item(0, 3)->text(), QString("40\u066B8 \u03a9"));
        Parts()->item(0, 2)->setText(written);
        QVERIFY(Parts()->item(0, 2)->foreground().color() != QColor(Qt::red));
        QCOMPARE(Parts()->item(0, 3)->text(), QString("40\u066B8 \u03a9"));
        QLocale::setDefault(QLocale::c());

        Pick("L-section attenuator (a)");
        SetValues({"10", "1", "50"});
        window->Calculate();
        QCOMPARE(Column(Figures(), 1).last(), QString("\u2014"));
    }

    void refusalsAndOutOfDate() {
        Start("-o");
        Pick("T-section attenuator");
        SetValues({"1", "2", "50"});
        window->Calculate();
        QCOMPARE(Parts()->rowCount(), 0);
        QCOMPARE(Note(), QString("No passive network: Uout must be below Uin."));
        Pick("Current divider");
        SetValues({"1", "100", "300"});
        window->Calculate();
        QCOMPARE(Note(), QString("This circuit has no calculated resistors to build from standard parts."));
        // An edit makes the parts out of date, like the results.
        TPad();
        Type(0, "20");
        QVERIFY(Note().startsWith("Out of date"));
        QVERIFY(Parts()->item(0, 2)->toolTip().startsWith("Out of date"));
        // A failed calculation leaves no parts.
        SetValues({"1", "1", "50"});
        Dialogs().log.clear();
        window->Calculate();
        QCOMPARE(Parts()->rowCount(), 0);
        // Refused inputs say why; the results shown before stay, out of date.
        const struct {
            QStringList values;
            QString message;
        } refused[] = {
            {{"10", "-20 dB", "50"}, "No passive network: the loss in Uout must be above 0 dB."},
            {{"10", "0dB", "50"}, "No passive network: the loss in Uout must be above 0 dB."},
            {{"1e308", "1", "50"}, "No result: the power in R1 is beyond the range of numbers."},
        };
        for (const auto& c : refused) {
            SetValues({"10", "1", "50"});
            window->Calculate();
            QCOMPARE(Parts()->rowCount(), 2);
            SetValues(c.values);
            Dialogs().log.clear();
            window->Calculate();
            QCOMPARE(Dialogs().log, QStringList({"message: " + c.message}));
            QVERIFY(Note().startsWith("Out of date"));
        }
    }

    // The Target box takes any percentage from 0 to below 100 as typed, and
    // refuses the rest with a message, keeping its value.
    void theTargetAsTyped() {
        Start("-o");
        auto* target = Find<QDoubleSpinBox>("PartsTarget");
        const auto typeTarget = [&](const QString& text) {
            target->setFocus();
            target->selectAll();
            QTest::keyClicks(target, text);
            QTest::keyClick(target, Qt::Key_Return);
        };
        const struct {
            QString typed;
            double value;
            QString setting;
        } taken[] = {{"15", 15, "15"}, {"0.0001", 0.0001, "0.0001"}, {"99.5", 99.5, "99.5"}, {"0", 0, "0"}};
        for (const auto& c : taken) {
            Dialogs().log.clear();
            typeTarget(c.typed);
            QCOMPARE(target->value(), c.value);
            QCOMPARE(target->text(), c.typed + " %");
            QCOMPARE(commonproc::UserSettings.PartsTarget.str(), c.setting);
            QCOMPARE(Dialogs().log, QStringList());
        }
        typeTarget("2.5");
        for (const QString bad : {"100", "150", "-1", "abc"}) {
            Dialogs().log.clear();
            typeTarget(bad);
            QCOMPARE(Dialogs().log,
                     QStringList({"message: The target is a percentage from 0 to below 100, not " + bad + " %"}));
            QCOMPARE(target->value(), 2.5);
            QCOMPARE(commonproc::UserSettings.PartsTarget.str(), QString("2.5"));
        }
    }

    // The network with the ideal values, as --calc writes it: the power of
    // each row and each figure with its spread.
    void idealNetworkInTooltips() {
        Start("-o");
        TPad();
        QCOMPARE(Parts()->item(0, 1)->toolTip(), QString("Power with the ideal values: 1.64 W"));
        QCOMPARE(Parts()->item(1, 1)->toolTip(), QString("Power with the ideal values: 327 mW"));
        QCOMPARE(Figures()->item(0, 1)->toolTip(), QString("With the ideal values: 20 dB; \u00b11 %: 19.829 dB \u2026 20.171 dB"));
        Choose("PartsTolerance", 4);  // 5 %
        QVERIFY(Figures()->item(1, 1)->toolTip().startsWith("With the ideal values: 50 \u03a9; \u00b15 %: "));
    }

    // Each part with its power, voltage and rating; the target met or not,
    // kept in the settings; a new target searches anew.
    void partsToBuyAndTheTarget() {
        Start("-o");
        TPad();
        // R1 in the input arm and R1_2 in the output arm, each where it sits.
        QCOMPARE(Column(Parts(), 6), QStringList({"R1: 1.69 W\nR1_2: 17.3 mW", "351 mW"}));
        QCOMPARE(Column(Parts(), 7), QStringList({"R1: 8.13 V\nR1_2: 821 mV", "1.87 V"}));
        QCOMPARE(Column(Parts(), 8), QStringList({"R1: 5 W\nR1_2: 1/20 W", "1 W"}));
        QCOMPARE(Parts()->item(0, 8)->toolTip(), QString());
        const QString targetNote = Find<QLabel>("PartsTargetNote")->text();
        QCOMPARE(targetNote, QString("Target 0.1 % not reachable with E24 and 1 part per resistor: best 4.98 %"));

        Choose("PartsPerResistor", 1);
        auto* target = Find<QDoubleSpinBox>("PartsTarget");
        target->setValue(5);
        emit target->editingFinished();
        QVERIFY(Find<QLabel>("PartsTargetNote")->text().startsWith("Target 5 % met with "));
        QCOMPARE(commonproc::UserSettings.PartsTarget.str(), QString("5"));
        // A pair's parts, each with its own.
        Parts()->item(0, 2)->setText("2.61+38.3");
        QVERIFY(Parts()->item(0, 6)->text().contains(" / "));
        QCOMPARE(Find<QLabel>("PartsTargetNote")->text().left(9), QString("Target 5 "));

        // Where the voltage decides the class, or makes a chain, the panel
        // says so: 295 V at 29.5 mW is more than a part of 1 W or less takes,
        // so two in series take 148 V each, which needs 1/8 W.
        Pick("Voltage divider from voltages");
        SetValues({"300", "5", "100u"});
        window->Calculate();
        QVERIFY2(Parts()->item(0, 2)->text().startsWith(QString::fromUtf8("2 \u00d7 ")), qPrintable(Parts()->item(0, 2)->text()));
        QCOMPARE(Parts()->item(0, 8)->text(), QString("1/8 W for its voltage"));
        const QStringList why = Parts()->item(0, 8)->toolTip().split('\n');
        QCOMPARE(why.size(), 2);
        QVERIFY2(why[0].startsWith("R1: 29") && why[0].endsWith("a chain of 2 equal parts in series shares it"), qPrintable(why[0]));
        QVERIFY2(why[1].startsWith("R1: 14") && why[1].endsWith("the class its power needs, takes 25 V at most"), qPrintable(why[1]));
        QCOMPARE(Parts()->item(1, 8)->toolTip(), QString());
        SetValues({"1000", "5", "100u"});
        window->Calculate();
        QCOMPARE(Parts()->item(0, 8)->text(), QString("1/4 W for its voltage"));
        QVERIFY(Parts()->item(0, 8)->toolTip().contains("a chain of 5 equal parts"));
    }

    // A search that takes seconds (the smallest deviation of a bridged T in
    // E192 pairs) leaves the window free and says so; a new choice stops it,
    // and what the window shows has its parts once the search ends.
    void aLongSearchLeavesTheWindowFree() {
        Start("-o");
        StandardPartsPanel::SetSearchWait(std::chrono::milliseconds(0));
        const struct Restore {
            ~Restore() { StandardPartsPanel::SetSearchWait(std::chrono::hours(1)); }
        } restore;
        Pick("Bridged T-section attenuator");
        SetValues({"10", "1", "50"});
        Choose("PartsSeries", 6);  // E192
        Choose("PartsPerResistor", 1);
        auto* target = Find<QDoubleSpinBox>("PartsTarget");
        target->setValue(0);
        emit target->editingFinished();
        window->Calculate();
        QTRY_COMPARE(Note(), QString("Searching for the standard parts\u2026"));
        QCOMPARE(Parts()->rowCount(), 0);
        QTest::qWait(50);  // events go on being handled meanwhile
        QTRY_COMPARE(Note(), QString("Searching for the standard parts\u2026"));
        // E12 single parts: the long search stops, the short one is shown.
        Choose("PartsPerResistor", 0);
        Choose("PartsSeries", 2);
        QTRY_VERIFY(Note().startsWith("Worst deviation: "));
        QCOMPARE(Parts()->rowCount(), 3);
        QVERIFY(!Parts()->item(0, 2)->text().contains("+"));
        // What the window shows while a search runs has no parts; they
        // follow once it ends (saving while it runs: test_partswait).
        Choose("PartsSeries", 3);
        if (Find<StandardPartsPanel>("StandardParts")->Searching()) QVERIFY(!window->ShownResult()->parts);
        QTRY_VERIFY_WITH_TIMEOUT(!Find<StandardPartsPanel>("StandardParts")->Searching(), 120000);
        const auto saved = window->ShownResult();
        QVERIFY(saved && saved->parts && saved->parts->Ok());
        QCOMPARE(saved->parts->options.series, eseries::Series::E24);
    }

    // A circuit whose resistors are inputs has nothing to buy: the section
    // shows its power and the spread of what it calculates, as --calc does.
    void circuitWithNothingToBuy() {
        Start("-o");
        Pick("Current divider");
        SetValues({"1", "100", "300"});
        window->Calculate();
        QCOMPARE(Note(), QString("This circuit has no calculated resistors to build from standard parts."));
        QCOMPARE(Column(Parts(), 0), QStringList({"R1", "R2"}));
        QCOMPARE(Column(Parts(), 3), QStringList({"100 \u03a9", "300 \u03a9"}));
        QCOMPARE(Column(Parts(), 5), QStringList({"56.2 W", "18.8 W"}));
        QCOMPARE(Column(Figures(), 0), QStringList({"Iout [A]"}));
        QCOMPARE(Column(Figures(), 2), QStringList({"250 mA"}));
        QCOMPARE(Column(Figures(), 4), QStringList({"246.27 mA \u2026 253.77 mA"}));
        Choose("PartsTolerance", 4);  // 5 %
        QCOMPARE(Column(Figures(), 4), QStringList({"231.71 mA \u2026 269.23 mA"}));
        // Typing into the rows changes nothing: they are the circuit's own.
        Parts()->item(0, 2)->setText("47");
        QCOMPARE(Column(Parts(), 3), QStringList({"100 \u03a9", "300 \u03a9"}));
    }

    void copyAndSettings() {
        Start("-o", QByteArray("LN=en\r\nSE=e12\r\nSP=2\r\nST=0.5\r\n"));
        QCOMPARE(Find<QComboBox>("PartsSeries")->currentText(), QString("E12"));
        QCOMPARE(Find<QComboBox>("PartsPerResistor")->currentText(), QString("2"));
        QCOMPARE(Find<QComboBox>("PartsTolerance")->currentText(), QString("0.5 %"));
        // Not understood: the defaults.
        Start("-o", QByteArray("LN=en\r\nSE=E7\r\nSP=3\r\nST=x\r\n"));
        QCOMPARE(Find<QComboBox>("PartsSeries")->currentText(), QString("E24"));
        QCOMPARE(Find<QComboBox>("PartsPerResistor")->currentText(), QString("1"));
        QCOMPARE(Find<QComboBox>("PartsTolerance")->currentText(), QString("1 %"));
        window->SaveSettings();
        QVERIFY(ReadAll(ConfigPath()).endsWith("SE=E24\r\nSP=1\r\nST=1\r\nTG=0.1\r\n"));

        TPad();
        // The keyboard reaches the section: Tab from the calculated values.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        Grid(2)->setFocus();
        Grid(2)->setCurrentCell(Grid(2)->rowCount() - 1, 1);
        QTest::keyClick(Grid(2), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Find<QComboBox>("PartsSeries")));
        for (const char* next : {"PartsPerResistor", "PartsTolerance", "PartsTarget", "PartsGrid"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString(next));
        }
        Parts()->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 2), true);
        QTest::keyClick(Parts(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString("R1 \u00d72\t40.909 \u03a9\t39 \u03a9\nR2\t10.101 \u03a9\t10 \u03a9\n"));
    }
};

QTEST_MAIN(TestStandardParts)
#include "test_standardparts.moc"
