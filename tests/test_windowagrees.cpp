// The window and the command line calculate alike: for every circuit, on one
// set of inputs that calculates, the window's result after Calculate and
// `--calc --json` with the window's standard-parts choices (E24, one part per
// resistor, ±1 %) are the same JSON, to the last digit: outputs, figures,
// power, spread and parts. And the window shows those outputs.

#include <QTest>
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "calculation/jsonwriter.h"
#include "calculation/writers.h"
#include "common/descriptor.h"
#include "common/numbers.h"
#include "modules/circuits.h"
#include "support/calcrun.h"
#include "support/windowfixture.h"

class TestWindowAgrees : public QObject, public WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareProgram(); }
    void init() { Begin(); }
    void cleanup() { End(); }

    void everyCircuitAgreesWithTheCommandLine() {
        // Every circuit with its record's example, typed as the shortest text
        // that reads back to it.
        Start("-o");
        for (std::uint8_t m = 0; m < modulelist::ModuleCount; ++m) {
            const circuits::Record& circuit = *circuits::Registry[m];
            Pick(QString::fromStdString(modulelist::ModuleNames[m]));
            QCOMPARE(window->CurrentModule(), m);
            std::vector<std::string> args = {"--calc", std::to_string(m + 1)};
            QStringList typed;
            for (std::size_t r = 0; r < circuit.unit->Inputs().size(); ++r) {
                const std::string text = JsonWriter::NumberText(circuit.example[r]);
                typed << QString::fromStdString(text);
                args.push_back(descriptor::DescriptorField(modulelist::InputNames[m][r], 1) + "=" + text);
            }
            SetValues(typed);
            window->Calculate();
            const auto shown = window->ShownResult();
            QVERIFY2(shown && shown->ok, modulelist::ModuleNames[m].c_str());
            std::ostringstream windowJson;
            calculation::WriteJson(*shown, windowJson);

            for (const char* option : {"--json", "--tolerance", "1", "--series", "E24", "--parts", "1"})
                args.push_back(option);
            const calcrun::Outcome cli = calcrun::RunArgs(args);
            QCOMPARE(cli.status, 0);
            QCOMPARE(windowJson.str(), cli.out);

            QStringList outputs;
            for (const calculation::Quantity& q : shown->outputs)
                outputs << QString::fromStdString(numbers::FormatQuantity(q.value, q.unit, ".", numbers::Digits::Shown));
            QCOMPARE(Values(2), outputs);
        }
    }
};

QTEST_MAIN(TestWindowAgrees)
#include "test_windowagrees.moc"
