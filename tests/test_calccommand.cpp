// vondrellex --calc, run in-process: text and JSON for a few circuits, the
// module name forms, values as engineers type them, every usage error, and
// the calculation errors. Standard parts: test_calcparts.cpp.

#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/calccommand.h"
#include "calculation/writers.h"
#include "modules/circuits.h"
#include "calculation/jsonwriter.h"
#include "modules/modulelist.h"
#include "tests/support/calcrun.h"

using namespace calcrun;

TEST(CalcCommand, TPadAsJson) {
    const Outcome r = Calc({"1", "Uin=10", "Uout=1", "Z=50", "--json", "--tolerance", "1"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "{\n"
              "  \"module\": 1,\n"
              "  \"name\": \"T-section attenuator\",\n"
              "  \"ok\": true,\n"
              "  \"inputs\": [{\"symbol\": \"Uin\", \"unit\": \"V\", \"value\": 10}, {\"symbol\": \"Uout\", \"unit\": "
              "\"V\", \"value\": 1}, {\"symbol\": \"Z\", \"unit\": \"\u03a9\", \"value\": 50}],\n"
              "  \"outputs\": [{\"symbol\": \"R1\", \"unit\": \"\u03a9\", \"value\": 40.90909090909091}, {\"symbol\": "
              "\"R2\", \"unit\": \"\u03a9\", \"value\": 10.1010101010101}],\n"
              "  \"figures\": [{\"name\": \"attenuation\", \"unit\": \"dB\", \"wanted\": 20, \"ideal\": 20}, {\"name\": "
              "\"Zin\", \"unit\": \"\u03a9\", \"wanted\": 50, \"ideal\": 50}, {\"name\": \"Zout\", \"unit\": \"\u03a9\", "
              "\"wanted\": 50, \"ideal\": 50}],\n"
              // Uin across the input: 0.2 A through R1 (1.636 W); R2 carries 1.818 V (0.327 W).
              "  \"power\": [{\"symbol\": \"R1\", \"watts\": 1.6363636363636365}, {\"symbol\": \"R2\", \"watts\": "
              "0.32727272727272727}],\n"
              "  \"tolerance\": {\"percent\": 1, \"figures\": [{\"name\": \"attenuation\", \"min\": 19.829254551674442, "
              "\"max\": 20.171092009437036}, {\"name\": \"Zin\", \"min\": 49.504975124378106, \"max\": "
              "50.494975374359484}, {\"name\": \"Zout\", \"min\": 49.504975124378106, \"max\": 50.494975374359484}]}\n"
              "}\n");
    // Output values are the catalogue's, to the last bit.
    for (std::uint8_t row = 0; row < 3; ++row) modulelist::SetModuleInput(0, row, std::array{10.0, 1.0, 50.0}[row]);
    // Module 1 is index 0 in modulelist, and rows 0 to 2 are its three inputs. The results are
    // compared with EXPECT_EQ on doubles, with no tolerance.
    ASSERT_TRUE(modulelist::CalculateModule(0));
    // JsonNumber takes the first "value" after "R1", and "R1" appears only among the outputs, so
    // the lookup lands on R1's value.
    EXPECT_EQ(JsonNumber(r.out, "\"R1\"", "value"), modulelist::GetModuleOutput(0, 0));
    EXPECT_EQ(JsonNumber(r.out, "\"R2\"", "value"), modulelist::GetModuleOutput(0, 1));
}

TEST(CalcCommand, TPadAsText) {
    // The name is in lower case, the inputs come in another order, and Uout is given as 20dB. The
    // loss is taken below Uin = 10 V, which gives the same 1 V as the JSON run, since 10 /
    // 10^(20/20) = 1.
    const Outcome r = Calc({"t-section attenuator", "Z=50", "Uout=20dB", "Uin=10", "--tolerance", "1"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "T-section attenuator (module 01)\n"
              "\n"
              "Inputs\n"
              "  Uin   10 V      input voltage\n"
              "  Uout   1 V      output voltage\n"
              "  Z     50 \u03a9      impedance\n"
              "Outputs\n"
              "  R1    40.909 \u03a9  resistor\n"
              "  R2    10.101 \u03a9  resistor\n"
              "\n"
              "Figures of the circuit built with these values\n"
              "               wanted   ideal\n"
              "  attenuation  20 dB    20 dB\n"
              "  Zin          50 \u03a9     50 \u03a9\n"
              "  Zout         50 \u03a9     50 \u03a9\n"
              "\n"
              "Power (the most in any one resistor of the row)\n"
              "  R1    1.64 W\n"
              "  R2  327 mW\n"
              "\n"
              "Spread with every resistor within \u00b11 %\n"
              "               min         max\n"
              "  attenuation  19.829 dB \u2026 20.171 dB\n"
              "  Zin          49.505 \u03a9  \u2026 50.495 \u03a9\n"
              "  Zout         49.505 \u03a9  \u2026 50.495 \u03a9\n");
}

// 100 A through a shunt beside a 50 mV / 1 mA meter: 0.5 mΩ, shown as such
// (not as "0.0005" or "0"), carrying nearly 5 W.
TEST(CalcCommand, AmmeterShunt) {
    // 1m reads as 0.001 A. The shunt is 0.05 V / 99.999 A = 500.005 µΩ, written with the µ prefix
    // as 500.01. Its power, 99.999 · 0.05 = 4.99995 W, is written as 5 W.
    const Outcome text = Calc({"15", "Iin=100", "Ia=1m", "Ra=50"});
    EXPECT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("  Rs   500.01 \u00b5\u03a9  shunt resistor\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("  full-scale  100 A    100 A\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("  Rs  5 W\n"), std::string::npos) << text.out;

    const Outcome json = Calc({"module_15", "Iin=100", "Ia=1m", "Ra=50", "--json"});
    EXPECT_EQ(json.status, 0);
    // The JSON holds the number that the suffix stands for, not the typed text.
    EXPECT_EQ(JsonNumber(json.out, "\"Ia\"", "value"), 0.001);
    // Module 15 is index 14 in modulelist.
    for (std::uint8_t row = 0; row < 3; ++row) modulelist::SetModuleInput(14, row, std::array{100.0, 0.001, 50.0}[row]);
    ASSERT_TRUE(modulelist::CalculateModule(14));
    EXPECT_EQ(JsonNumber(json.out, "\"Rs\"", "value"), modulelist::GetModuleOutput(14, 0));
    EXPECT_NEAR(JsonNumber(json.out, "\"Rs\"", "value"), 0.05 / 99.999, 1e-18);  // Ia·Ra / (Iin − Ia)
    EXPECT_NE(json.out.find("\"figures\": [{\"name\": \"full-scale\", \"unit\": \"A\", \"wanted\": 100, \"ideal\": "),
              std::string::npos) << json.out;
    EXPECT_NEAR(JsonNumber(json.out, "\"full-scale\"", "ideal"), 100, 1e-12);
    EXPECT_NEAR(JsonNumber(json.out, "\"power\"", "watts"), 99.999 * 0.05, 1e-12);  // (Iin − Ia)² · Rs
}

// The resistors are inputs: no figures, and the output spreads over the corners.
TEST(CalcCommand, VoltageDividerWithTolerance) {
    // R2=4k7 reads as 4700 Ω, and --tolerance=1% accepts the percent sign. The lowest Uout is 12 ·
    // 4653 / 14753 = 3.7847 V and the highest is 12 · 4747 / 14647 = 3.8891 V, as the text run
    // below shows.
    const Outcome r = Calc({"Voltage divider", "Uin=12", "R1=10k", "R2=4k7", "--tolerance=1%", "--json"});
    EXPECT_EQ(r.status, 0);
    // With R1 and R2 given, the JSON has no "figures" key at all, and the tolerance block lists
    // outputs instead.
    EXPECT_EQ(r.out.find("\"figures\""), std::string::npos);
    EXPECT_NE(r.out.find("\"tolerance\": {\"percent\": 1, \"outputs\": [{\"symbol\": \"Uout\", \"min\": "),
              std::string::npos) << r.out;
    // The extremes: R2 low with R1 high, and the other way round.
    const double lo = 12 * 4653.0 / (4653.0 + 10100.0), hi = 12 * 4747.0 / (4747.0 + 9900.0);
    EXPECT_NEAR(JsonNumber(r.out, "\"tolerance\"", "min"), lo, 1e-13);
    EXPECT_NEAR(JsonNumber(r.out, "\"tolerance\"", "max"), hi, 1e-13);
    // The first "watts" after "power" belongs to R1: 12 V across 14.7 kΩ drives 0.816 mA, and 10
    // kΩ times its square is about 6.66 mW.
    EXPECT_NEAR(JsonNumber(r.out, "\"power\"", "watts"), 10000 * std::pow(12 / 14700.0, 2), 1e-15);

    // Module 12 is named by number here, "--tolerance 1" is given as two arguments, and the same
    // divider is written as text.
    const Outcome text = Calc({"12", "Uin=12", "R1=10k", "R2=4k7", "--tolerance", "1"});
    EXPECT_NE(text.out.find("Spread with every resistor within \u00b11 %\n"
                            "        min        max\n"
                            "  Uout  3.7847 V \u2026 3.8891 V\n"),
              std::string::npos) << text.out;
}

// An input's own tolerance and the parts' drift widen the spread: the text
// names them after its heading, the JSON lists them; "-40..85" after --temp
// is its value, and the usage errors name what is wrong.
TEST(CalcCommand, DriftAndTolerancedInputs) {
    // Appends more arguments to a base list. args is taken by value, so every call builds its own
    // list.
    const auto with = [](std::vector<std::string> args, const std::vector<std::string>& more) {
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // Uin with its own tolerance is a single argument, spaces and ± included; divider is the base
    // of the text run below.
    const std::vector<std::string> divider = {"21", "Uin=12 V \u00b15 %", "Uout=3.3", "I=100u", "--tolerance", "1"};
    // This is the same divider with a plain Uin and no drift. It is the baseline whose minimum the
    // widened run must undercut.
    const Outcome plain = Calc({"21", "Uin=12", "Uout=3.3", "I=100u", "--tolerance", "1", "--json"});
    const Outcome json = Calc({"21", "Uin=12 V \u00b15 %", "Uout=3.3", "I=100u", "--tolerance", "1", "--tcr", "100", "--temp",
                         "-40..85", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"tolerance\": {\"percent\": 1, \"tcr_ppm\": 100, \"temperatures\": [-40, 85], "
                            "\"inputs\": [{\"symbol\": \"Uin\", \"percent\": 5}], \"figures\""),
              std::string::npos)
        << json.out;
    // The input and the drift only widen it: 12 V at 1.05, the parts at 1.65 %.
    EXPECT_LT(JsonNumber(json.out, "\"tolerance\"", "min"), JsonNumber(plain.out, "\"tolerance\"", "min"));
    // t is 1 % plus the 0.65 % drift that the text reports (100 ppm/K times 65 K). The lowest Uout
    // takes Uin at 0.95 · 12 V, the resistor across the output low and the other resistor high.
    // The values 3.3 and 8.7 are the voltages across the two resistors at 100 µA, so they stand in
    // the ratio of the resistors.
    const double t = 0.0165, lowest = 12 * 0.95 * 3.3 * (1 - t) / (3.3 * (1 - t) + 8.7 * (1 + t));
    EXPECT_NEAR(JsonNumber(json.out, "\"tolerance\"", "min"), lowest, 1e-12);
    const Outcome text = Calc(with(divider, {"--tcr", "100", "--temp", "-40..85"}));
    EXPECT_NE(text.out.find("Spread with every resistor within \u00b11 %; drift 100 ppm/K from -40 to 85 \u00b0C "
                            "(\u00b10.65 %); Uin \u00b15 %\n"),
              std::string::npos)
        << text.out;
    // A toleranced input alone asks for the spread.
    EXPECT_NE(Calc({"21", "Uin=12+/-5%", "Uout=3.3", "I=100u"}).out.find("Spread with every resistor within \u00b10 %; Uin \u00b15 %"),
              std::string::npos);

    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--temp", "-40..85"}, "--temp needs --tcr PPM: how far the parts drift per kelvin\n"},
        {{"--tcr", "100", "--temp", "85..-40"}, "bad --temp '85..-40': MIN..MAX in \u00b0C, as -40..85\n"},
        {{"--tcr", "100", "--temp", "-40"}, "bad --temp '-40': MIN..MAX in \u00b0C, as -40..85\n"},
        {{"--tcr", "1k"}, "bad --tcr '1k': a temperature coefficient in ppm/K, as 100\n"},
        {{"--tcr", "100", "--tcr", "50"}, "--tcr given twice\n"},
        {{"Uin=12 \u00b15"}, "bad value 'Uin=12 \u00b15': a tolerance is a percentage from 0 to below 100 % after \u00b1, "
                             "as in 12 V \u00b15 %\n"},
    };
    // Status 2 marks a usage error, both here and in UsageErrors; a failed calculation gives
    // status 1.
    for (const Case& c : cases) {
        const Outcome r = Calc(with({"21", "Uout=3.3", "I=100u"}, c.args));
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.err, "vondrellex: " + c.message);
    }
}

// What each kind of circuit leaves out of the JSON.
TEST(CalcCommand, JsonLeavesOutWhatTheCircuitLacks) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> present, absent;
    };
    // The present and absent entries are plain substrings of the whole output. Module 14's -900
    // matches Rv · (Uin/Uv − 1) = 1000 · (0.1 − 1). A NaN is written as null, as the JsonWriter
    // test shows.
    const std::vector<Case> cases = {
        // The lattice's R3 is the termination, not a part: no power entry.
        {{"4", "Uin=10", "Uout=1", "Z=50"}, {"\"power\": [{\"symbol\": \"R1\", ", "{\"symbol\": \"R2\", \"watts\""},
         {"{\"symbol\": \"R3\", \"watts\""}},
        // An L-section's Zout has no wanted value.
        {{"7", "Uin=10", "Uout=1", "Z=50"}, {"{\"name\": \"Zout\", \"unit\": \"\u03a9\", \"wanted\": null, \"ideal\": "}, {}},
        // A negative resistor (Uv above Uin) gets no power entry.
        {{"14", "Uin=1", "Uv=10", "Rv=1k"}, {"\"value\": -900", "\"power\": []"}, {"\"watts\""}},
        // Star-delta: figures, no power model.
        {{"16", "RA=10", "RB=20", "RC=30", "--tolerance", "5"},
         {"{\"name\": \"R(A\u2013B)\", \"unit\": \"\u03a9\", \"wanted\": 30, ", "\"tolerance\": {\"percent\": 5, \"figures\": "},
         {"\"power\""}},
        // The wire: its resistance R carries the power; nothing to spread.
        {{"20", "Ir=500", "R=0.1", "--tolerance", "1"}, {"\"power\": [{\"symbol\": \"R\", \"watts\": 0.025}]",
                                                         "\"tolerance\": {\"percent\": 1}\n"},
         {"\"figures\""}},
        // Z = 0: the circuit's figures are no numbers.
        {{"1", "Uin=10", "Uout=1", "Z=0"}, {"\"name\": \"Zin\", \"unit\": \"\u03a9\", \"wanted\": 0, \"ideal\": null"}, {}},
        // A negative zero stays one.
        {{"11", "R1=-0", "R2=1"}, {"\"value\": -0}"}, {}},
    };
    // SCOPED_TRACE adds the module number to every failure inside the loop.
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("--json");
        const Outcome r = Calc(args);
        SCOPED_TRACE(c.args[0]);
        EXPECT_EQ(r.status, 0) << r.err;
        for (const std::string& p : c.present) EXPECT_NE(r.out.find(p), std::string::npos) << p << "\n" << r.out;
        for (const std::string& a : c.absent) EXPECT_EQ(r.out.find(a), std::string::npos) << a << "\n" << r.out;
    }
}

// A number with or without a leading zero, module_ in any case, and the name in any case with
// extra spaces inside or around it all pick module 1.
TEST(CalcCommand, ModuleNameForms) {
    for (const char* name : {"1", "01", "module_01", "MODULE_1", "T-section attenuator", "t-section  ATTENUATOR",
                             " t-section attenuator "}) {
        const Outcome r = Calc({name, "--json"});
        EXPECT_EQ(r.status, 1) << name << ": " << r.err;  // all inputs 0: the calculation fails
        // rfind from position 0 returns 0 only when the output starts with the text, so this is a
        // starts-with test.
        EXPECT_EQ(r.out.rfind("{\n  \"module\": 1,\n", 0), 0u) << name << ": " << r.out;
    }
    // Numbers above 9 and a name written with a hyphen are found as well.
    EXPECT_NE(Calc({"20", "--json"}).out.find("\"module\": 20,"), std::string::npos);
    EXPECT_NE(Calc({"wheatstone-bridge", "--json"}).out.find("\"module\": 18,"), std::string::npos);
}

// With --lang the module's name, descriptions and the window's messages are
// Hungarian; the name is found in Hungarian (any case) or English.
TEST(CalcCommand, LanguageOfTheRun) {
    // Accented capitals and lower case both match, so name matching folds case beyond ASCII.
    for (const char* name : {"T-TAG\u00da CSILLAP\u00cdT\u00d3", "t-tag\u00fa csillap\u00edt\u00f3", "T-section attenuator"}) {
        const Outcome r = RunArgs({"--lang", "hu", "--calc", name, "Uin=10", "Uout=1", "Z=50", "--json"});
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_NE(r.out.find("\"name\": \"T-tag\u00fa csillap\u00edt\u00f3\""), std::string::npos) << r.out;
    }
    // -l is the short form of --lang, and the description column of the text is in Hungarian too.
    const Outcome text = RunArgs({"-l", "hu", "--calc", "1", "Uin=10", "Uout=1", "Z=50"});
    EXPECT_NE(text.out.find("  Uin   10 V      bemen\u0151 fesz\u00fclts\u00e9g\n"), std::string::npos) << text.out;

    // The language also from LANG, and from a --lang after --calc.
    EXPECT_EQ(RunArgs({"--calc", "19", "Z1=50", "Z2=600"}, English, "hu_HU.UTF-8").err,
              "vondrellex: Nincs passz\u00edv h\u00e1l\u00f3zat: Z2 legyen kisebb Z1 \u00e9rt\u00e9k\u00e9n\u00e9l.\n");
    // A --lang placed after --calc and the module still applies. With every input at 0 the
    // calculation fails, and its message comes out in German.
    EXPECT_EQ(RunArgs({"--calc", "1", "--lang", "de"}).err,
              "vondrellex: Achtung! Rechenfehler, das Ergebnis kann falsch sein. Kein Netzwerk: Uout darf nicht 0 sein.\n");
    // And back to English when no language is asked for.
    EXPECT_NE(Calc({"1", "--json"}).out.find("\"name\": \"T-section attenuator\""), std::string::npos);
}

// Every way of naming the language, before or after --calc, gives the text
// its headings and column heads in that language.
TEST(CalcCommand, HeadingsInTheLanguageOfTheRun) {
    // E3 and --tolerance 1 make the run write the standard-parts and spread sections, so their
    // headings can be checked.
    const std::vector<std::string> calc = {"--calc", "1", "Uin=10", "Uout=20dB", "Z=50", "--series", "E3", "--tolerance", "1"};
    const std::vector<std::vector<std::string>> languages = {
        {"--lang", "hu"}, {"--lang=hu"}, {"-l", "hu"}, {"--LANG", "hu"}};
    // Four spellings times two places make eight runs. --LANG in capitals is accepted, unlike
    // --CALC in WhereTheCommandStands.
    for (const auto& language : languages) {
        for (const bool before : {true, false}) {
            std::vector<std::string> args = before ? language : calc;
            // When before is true, the language arguments go ahead of --calc; otherwise they
            // follow the calculation's own arguments.
            args.insert(args.end(), before ? calc.begin() : language.begin(), before ? calc.end() : language.end());
            const Outcome r = RunArgs(args);
            ASSERT_EQ(r.status, 0) << r.err;
            for (const char* heading :
                 {"T-tag\u00fa csillap\u00edt\u00f3 (01. modul)\n", "\nKiindul\u00e1si \u00e9rt\u00e9kek\n",
                  "\nSz\u00e1m\u00edtott \u00e9rt\u00e9kek\n", "\nTeljes\u00edtm\u00e9ny (",
                  "\nSz\u00f3r\u00e1s, ha minden ellen\u00e1ll\u00e1s \u00b11 %-on bel\u00fcl van\n",
                  "\nSzabv\u00e1nyos alkatr\u00e9szek (E3, ellen\u00e1ll\u00e1sonk\u00e9nt 1, t\u0171r\u00e9s \u00b11 %)\n", " k\u00edv\u00e1nt ",
                  "\n  legrosszabb "})
                EXPECT_NE(r.out.find(heading), std::string::npos) << args.front() << " " << heading << "\n" << r.out;
            // No English heading may remain beside the Hungarian ones.
            EXPECT_EQ(r.out.find("Inputs"), std::string::npos) << r.out;
        }
    }
    // So is the reason why no network can be built.
    const Outcome refused = RunArgs({"--calc", "1", "Uin=1", "Uout=2", "Z=50", "--series", "E24", "--lang=hu"});
    EXPECT_NE(refused.out.find("\nSzabv\u00e1nyos alkatr\u00e9szek (E24): nincs passz\u00edv h\u00e1l\u00f3zat: "),
              std::string::npos) << refused.out;
}

// Values as the window reads them, in the locale's notation.
TEST(CalcCommand, ValuesAsEngineersTypeThem) {
    struct Case {
        std::vector<std::string> args;
        std::string input;  // symbol
        double value;
        numbers::Notation notation = English;
    };
    // Uout=6dB below 1 V is 10^(−6/20) = 0.501187…. 1M5 is 1.5e6, 2R2 is 2.2 and R47 is 0.47, with
    // the letter standing for the decimal point, and u and µ both mean micro. In English notation
    // 1,5 still reads as 1.5, while 10,000 in German reads as 10 because the comma is the decimal
    // mark there.
    const std::vector<Case> cases = {
        {{"1", "Uin=10", "Uout=20dB", "Z=50"}, "Uout", 1},
        {{"1", "Uout=20 dB", "Uin=10", "Z=50"}, "Uout", 1},  // the loss is taken below Uin, given after it
        {{"1", "Uin=1", "Uout=6dB", "Z=50"}, "Uout", 0.50118723362727224},
        {{"1", "Uin=10", "Uout=1", "Z=4k7"}, "Z", 4700},
        {{"14", "Uin=10", "Uv=100m", "Rv=1M5"}, "Uv", 0.1},
        {{"14", "Uin=10", "Uv=100m", "Rv=1M5"}, "Rv", 1.5e6},
        {{"15", "Iin=1", "Ia=100u", "Ra=2R2"}, "Ia", 0.0001},
        {{"15", "Iin=1", "Ia=100\u00b5", "Ra=R47"}, "Ra", 0.47},
        {{"12", "Uin=1,5", "R1=1", "R2=1"}, "Uin", 1.5},
        {{"12", "Uin=1,5", "R1=1", "R2=1"}, "Uin", 1.5, German},
        {{"12", "Uin=10,000", "R1=1", "R2=1"}, "Uin", 10, German},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("--json");
        const Outcome r = Calc(args, c.notation);
        // The trace names the case by its first two input arguments.
        SCOPED_TRACE(c.args[1] + " " + c.args[2]);
        EXPECT_EQ(r.status, 0) << r.err;
        // Doubles are compared exactly, so the JSON must print each value in a form that reads
        // back to the same bits.
        EXPECT_EQ(JsonNumber(r.out, "\"" + c.input + "\"", "value"), c.value) << r.out;
    }
    // The text output writes the locale's separator.
    const Outcome german = Calc({"12", "Uin=1,5", "R1=1k", "R2=1k"}, German);
    // German notation writes 1,5 in the text. 1.5 V over 2 kΩ drives 0.75 mA, and 1 kΩ times its
    // square is 562.5 µW, shown as 562 µW.
    EXPECT_NE(german.out.find("  Uin     1,5 V  input voltage\n"), std::string::npos) << german.out;
    EXPECT_NE(german.out.find("  R1  562 \u00b5W\n"), std::string::npos) << german.out;
}

TEST(CalcCommand, UsageErrors) {
    struct Case {
        std::vector<std::string> args;  // after --calc
        std::string message;
        numbers::Notation notation = English;
    };
    // The accepted forms are built from circuits::Count, so the expected message follows the
    // registry's size.
    const std::string forms = " (1 to " + std::to_string(circuits::Count) + ", module_NN or the module's name)\n";
    const std::string beyond = std::to_string(circuits::Count + 1);  // the number after the last circuit
    // 1e999 and 1e-400 fall outside the double range. With Uin = 1e308, −20 dB gives 1e308 /
    // 10^(−1) = 1e309, which is above the largest double. 10,000 in English and 10.000 in German
    // look like grouped thousands and are refused. A value in W is turned into volts through
    // √(P·Z). A word that looks like an option after --tolerance or --parts is still taken as that
    // option's value.
    const std::vector<Case> cases = {
        {{}, "--calc needs a MODULE" + forms},
        {{"--json"}, "--calc needs a MODULE" + forms},
        {{"0"}, "unknown module '0'" + forms},
        {{beyond}, "unknown module '" + beyond + "'" + forms},
        {{"module_" + beyond}, "unknown module 'module_" + beyond + "'" + forms},
        {{"T-section"}, "unknown module 'T-section'" + forms},
        {{"1", "R1=5"}, "unknown symbol 'R1' for module 01 (its inputs: Uin, Uout, Z)\n"},  // an output
        {{"1", "uin=5"}, "unknown symbol 'uin' for module 01 (its inputs: Uin, Uout, Z)\n"},
        {{"1", "=5"}, "unknown symbol '' for module 01 (its inputs: Uin, Uout, Z)\n"},
        {{"1", "Uin=1", "Z=2", "Uin=1"}, "Uin given twice\n"},
        {{"1", "Uin=abc"}, "bad value 'Uin=abc': not a number\n"},
        {{"1", "Uin="}, "bad value 'Uin=': not a number\n"},
        {{"1", "Uin=1e999"}, "bad value 'Uin=1e999': out of range\n"},
        {{"1", "Uin=10,000"}, "ambiguous value 'Uin=10,000': digits grouped like thousands\n"},
        {{"1", "Uin=10.000"}, "ambiguous value 'Uin=10.000': digits grouped like thousands\n", German},
        {{"1", "Z=20dB"}, "bad value 'Z=20dB': a loss in dB is for Uout only\n"},
        {{"12", "Uin=20dB"}, "bad value 'Uin=20dB': a loss in dB is for an attenuator's Uout only\n"},
        {{"1", "Uin=1e-400"}, "bad value 'Uin=1e-400': out of range\n"},
        {{"1", "Z=50V"}, "bad value 'Z=50V': wrong unit V, Z takes \u03a9\n"},
        {{"1", "Uin=1e308", "Uout=-20dB"}, "bad value 'Uout=-20dB': Uin / 10^(dB/20) is no finite number\n"},
        {{"1", "Z=2W"}, "bad value 'Z=2W': wrong unit W, Z takes \u03a9\n"},
        {{"12", "Uin=2W"}, "bad value 'Uin=2W': wrong unit W, Uin takes V\n"},
        {{"1", "Uin=-2W", "Z=50"}, "bad value 'Uin=-2W': \u221a(P\u00b7Z) is no finite number (P and Z must not be negative)\n"},
        {{"1", "--target", "100"}, "bad --target '100': a percentage from 0 to below 100\n"},
        {{"1", "--target=-0.1"}, "bad --target '-0.1': a percentage from 0 to below 100\n"},
        {{"1", "--target=1", "--target=1"}, "--target given twice\n"},
        {{"1", "--tolerance"}, "--tolerance needs a value\n"},
        {{"1", "--tolerance", "0"}, "bad --tolerance '0': a percentage above 0 and below 100\n"},
        {{"1", "--tolerance", "100"}, "bad --tolerance '100': a percentage above 0 and below 100\n"},
        {{"1", "--tolerance", "-1"}, "bad --tolerance '-1': a percentage above 0 and below 100\n"},
        {{"1", "--tolerance", "--json"}, "bad --tolerance '--json': a percentage above 0 and below 100\n"},
        {{"1", "--tolerance=1", "--tolerance", "2"}, "--tolerance given twice\n"},
        {{"1", "--json=yes"}, "--json takes no value\n"},
        {{"1", "--lang"}, "--lang needs a value\n"},
        {{"1", "--serie", "E24"}, "unknown option --serie; did you mean --series?\n"},
        {{"1", "--tagret=1"}, "unknown option --tagret; did you mean --target?\n"},
        {{"1", "--list"}, "--list goes first, after the language alone\n"},
        {{"1", "-v"}, "-v stands alone, as the first argument\n"},
        {{"1", "--x\ny"}, "unknown option --x\\ny (see --help)\n"},
        {{"1", "--series"}, "--series needs a value\n"},
        {{"1", "--series", "E25"}, "bad --series 'E25': E3, E6, E12, E24, E48, E96 or E192\n"},
        {{"1", "--series=24"}, "bad --series '24': E3, E6, E12, E24, E48, E96 or E192\n"},
        {{"1", "--series", ""}, "bad --series '': E3, E6, E12, E24, E48, E96 or E192\n"},
        {{"1", "--series", "E24", "--series=E96"}, "--series given twice\n"},
        {{"1", "--parts", "3"}, "bad --parts '3': 1 or 2\n"},
        {{"1", "--parts=0", "--series", "E24"}, "bad --parts '0': 1 or 2\n"},
        {{"1", "--parts", "02"}, "bad --parts '02': 1 or 2\n"},
        {{"1", "--parts", "--json"}, "bad --parts '--json': 1 or 2\n"},
        {{"1", "--parts", "1", "--parts", "2"}, "--parts given twice\n"},
        {{"1", "-x"}, "unknown option -x (see --help)\n"},
        {{"1", "Uin"}, "unexpected argument 'Uin' (SYMBOL=VALUE or an option)\n"},
    };
    // Every case must fail with status 2, print the message after the program's name on standard
    // error, and leave standard output empty.
    for (const Case& c : cases) {
        const Outcome r = Calc(c.args, c.notation);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.err, "vondrellex: " + c.message);
        EXPECT_EQ(r.out, "") << c.message;
    }
}

TEST(CalcCommand, CalculationErrors) {
    // Uout = 0: a division by zero, and the rule it breaks. In JSON: "ok":
    // false, outputs 0, nothing else.
    const Outcome json = Calc({"1", "Uin=10", "Z=50", "--json", "--tolerance", "1"});
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.err, "vondrellex: Warning! Calculating error, the result can be wrong. No network: Uout must not be 0.\n");
    // The error text in the JSON matches the one on standard error, without the program-name
    // prefix.
    EXPECT_NE(json.out.find("\"ok\": false,\n  \"error\": \"Warning! Calculating error, the result can be wrong. No "
                            "network: Uout must not be 0.\","),
              std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"outputs\": [{\"symbol\": \"R1\", \"unit\": \"\u03a9\", \"value\": 0}, {\"symbol\": "
                            "\"R2\", \"unit\": \"\u03a9\", \"value\": 0}]\n}\n"),
              std::string::npos) << json.out;

    // Text output also fails with status 1 and writes no figures section.
    const Outcome text = Calc({"1", "Uin=10", "Z=50"});
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.out.find("Figures"), std::string::npos);

    // The L-section converter refuses Z1 below Z2, after a successful
    // calculation that must not show through.
    ASSERT_EQ(Calc({"19", "Z1=600", "Z2=150"}).status, 0);
    // The expected outputs are 0, not the values left by the 600 Ω to 150 Ω run before it in the
    // same process.
    const Outcome refused = Calc({"19", "Z1=150", "Z2=600", "--json"});
    EXPECT_EQ(refused.status, 1);
    // A refusal before calculating has no "Warning! Calculating error" prefix, whereas the
    // equal-impedance case below, which is calculated, has it.
    EXPECT_EQ(refused.err, "vondrellex: No passive network: Z2 must be below Z1.\n");
    EXPECT_NE(refused.out.find("\"value\": 0}, {\"symbol\": \"R1\", \"unit\": \"\u03a9\", \"value\": 0}"),
              std::string::npos) << refused.out;
    // Equal impedances are calculated, and fail.
    EXPECT_EQ(Calc({"19", "Z1=600", "Z2=600"}).err,
              "vondrellex: Warning! Calculating error, the result can be wrong. No passive network: Z2 must be below Z1.\n");
}

// --list: every circuit, its number and its name in the language of the run;
// --calc takes the names of earlier versions too.
TEST(CalcCommand, ListsTheCircuits) {
    const Outcome english = RunArgs({"--list"});
    EXPECT_EQ(english.status, 0) << english.err;
    // Numbers are two digits with a leading zero, and there is one line per circuit.
    EXPECT_EQ(english.out.rfind("01  T-section attenuator\n02  Pi-section attenuator\n", 0), 0u) << english.out;
    for (const char* line : {"04  Lattice attenuator\n", "11  Series and parallel equivalent resistance\n",
                             "18  Wheatstone bridge\n", "20  Shunt resistor from Cu wire\n"})
        EXPECT_NE(english.out.find(line), std::string::npos) << line;
    // There is one newline per circuit, so the count equals circuits::Count.
    EXPECT_EQ(std::count(english.out.begin(), english.out.end(), '\n'), circuits::Count);

    const Outcome german = RunArgs({"--lang", "de", "--list"});
    EXPECT_NE(german.out.find("18  Wheatstone-Br\u00fccke\n"), std::string::npos) << german.out;

    const Outcome extra = RunArgs({"--list", "4"});
    // --list must stand alone after the language options; anything after it is a usage error with
    // status 2.
    EXPECT_EQ(extra.status, 2);
    EXPECT_EQ(extra.err, "vondrellex: --list takes nothing after it\n");

    // Each name in the first column, in any case, must pick the circuit whose heading opens the
    // text output. No inputs are given, so only the first line is checked.
    const std::pair<const char*, const char*> formerNames[] = {
        {"Symmetric cross L-section attenuator", "Lattice attenuator (module 04)"},
        {"serial and paralell equivalent resistance", "Series and parallel equivalent resistance (module 11)"},
        {"Wheatstone-bridge", "Wheatstone bridge (module 18)"},
        {"symmetric bridged T-section attenuator", "Bridged T-section attenuator, balanced (module 06)"},
    };
    for (const auto& [former, heading] : formerNames)
        EXPECT_EQ(Calc({former}).out.rfind(std::string(heading) + "\n", 0), 0u) << former;
}

TEST(CalcCommand, WhereTheCommandStands) {
    struct Case {
        std::vector<const char*> argv;
        int position;
    };
    // Position gives the index of --calc when only language options come before it, and 0
    // otherwise. The cases show that -l and --LANG can be stacked, that --lang takes the next word
    // as its value even when that word is --calc, and that --CALC in capitals is not the command.
    const std::vector<Case> cases = {
        {{"vondrellex", "--calc"}, 1},
        {{"vondrellex", "--calc", "1"}, 1},
        {{"vondrellex", "--lang", "hu", "--calc", "1"}, 3},
        {{"vondrellex", "-l", "de", "--LANG", "hu", "--calc"}, 5},
        {{"vondrellex"}, 0},
        {{"vondrellex", "-o", "--calc", "1"}, 0},
        {{"vondrellex", "--lang", "--calc", "1"}, 0},  // "--calc" is the language here
        {{"vondrellex", "--lang"}, 0},
        {{"vondrellex", "--CALC", "1"}, 0},
        {{"vondrellex", "-v", "--calc", "1"}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(calccommand::Position(static_cast<int>(c.argv.size()), c.argv.data()), c.position) << c.argv.size();
}

TEST(JsonWriter, NumbersAndTexts) {
    // Whole numbers have no decimal point and -0 keeps its sign. Exponents carry a sign and at
    // least two digits. NaN and the infinities become null, since JSON has no such numbers, and
    // 40.90909090909091 keeps all 16 of its digits.
    const std::vector<std::pair<double, std::string>> numbers = {
        {10, "10"},       {0.1, "0.1"},   {-0.0, "-0"},         {1e-5, "1e-05"},
        {1e300, "1e+300"}, {NAN, "null"}, {-INFINITY, "null"},  {40.90909090909091, "40.90909090909091"},
    };
    for (const auto& [value, text] : numbers) EXPECT_EQ(JsonWriter::NumberText(value), text);

    std::ostringstream out;
    JsonWriter json(out);
    json.BeginObject().Key("a\"\\").String("x\n\t\x01\u03a9").Key("b").BeginArray().Null().Bool(false).EndArray();
    json.Key("c").BeginObject().EndObject().EndObject();
    EXPECT_EQ(out.str(), "{\n  \"a\\\"\\\\\": \"x\\n\\t\\u0001\u03a9\",\n  \"b\": [null, false],\n  \"c\": {}\n}\n");
}
