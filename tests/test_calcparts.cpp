// vondrellex --calc with --series and --parts: the network built with
// standard parts, as JSON and as text, its refusals, and the spread around
// the chosen parts.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "calculation/writers.h"
#include "modules/circuitmodel.h"
#include "modules/realisation.h"
#include "tests/support/calcrun.h"
#include "support/circuitat.h"

using namespace calcrun;

namespace {

const std::vector<std::string> TPad20dB = {"1", "Uin=10", "Uout=1", "Z=50"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

QJsonObject Parsed(const std::string& json) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
    return document.object();
}

double Number(const QJsonObject& o, const char* key) { return o.value(key).toDouble(NAN); }

// From the heading of the standard parts to the end.
std::string PartsSection(const std::string& text) {
    const auto at = text.find("Standard parts");
    return at == std::string::npos ? std::string() : text.substr(at);
}

}  // namespace

// The 20 dB 50 Ω T pad in E24, one part each: 39 Ω in both series arms and
// 10 Ω across. What that network does is worked out here from the circuit;
// the deviation of the attenuation is that of the voltage ratio, not of dB.
TEST(CalcParts, TPadOnePartAsJson) {
    const Outcome r = Calc(With(TPad20dB, {"--series", "E24", "--json"}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("  \"parts\": {\"series\": \"E24\", \"max_parts\": 1, \"worst\": "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"rows\": [{\"symbol\": \"R1\", \"ideal\": 40.90909090909091, \"parts\": [39], \"join\": "
                         "\"single\", \"value\": 39, \"watts\": "),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("{\"symbol\": \"R2\", \"ideal\": 10.1010101010101, \"parts\": [10], \"join\": \"single\", "
                         "\"value\": 10, \"watts\": "),
              std::string::npos) << r.out;

    const double shunt = 10.0 * 89 / 99;       // R2 ∥ (R1 + Z)
    const double zin = 39 + shunt;             // Zout the same: the pad is symmetric
    const double middle = 10 * shunt / zin;    // voltage across R2
    const double ratio = 10 / (middle * 50 / 89);  // Uin / Uout
    const QJsonObject parts = Parsed(r.out).value("parts").toObject();
    const QJsonArray rows = parts.value("rows").toArray(), figures = parts.value("figures").toArray();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_NEAR(Number(rows[0].toObject(), "watts"), std::pow(10 / zin, 2) * 39, 1e-12);
    EXPECT_NEAR(Number(rows[1].toObject(), "watts"), middle * middle / 10, 1e-12);
    ASSERT_EQ(figures.size(), 3);
    struct Expected {
        const char* name;
        const char* unit;
        double wanted, achieved, deviation;
    };
    // Each deviation with its sign: below the wanted value, all three.
    const Expected expected[] = {{"attenuation", "dB", 20, 20 * std::log10(ratio), ratio / 10 - 1},
                                 {"Zin", "\u03a9", 50, zin, zin / 50 - 1},
                                 {"Zout", "\u03a9", 50, zin, zin / 50 - 1}};
    for (int f = 0; f < 3; ++f) {
        const QJsonObject figure = figures[f].toObject();
        EXPECT_EQ(figure.value("name").toString().toStdString(), expected[f].name);
        EXPECT_EQ(figure.value("unit").toString().toStdString(), expected[f].unit);
        EXPECT_EQ(Number(figure, "wanted"), expected[f].wanted);
        EXPECT_NEAR(Number(figure, "achieved"), expected[f].achieved, 1e-12) << expected[f].name;
        EXPECT_NEAR(Number(figure, "deviation"), expected[f].deviation, 1e-14) << expected[f].name;
    }
    EXPECT_LT(Number(figures[0].toObject(), "deviation"), 0);
    EXPECT_EQ(Number(parts, "worst"), -Number(figures[0].toObject(), "deviation"));
    EXPECT_FALSE(parts.contains("tolerance"));
    // The parts come last, after what the ideal values give.
    EXPECT_EQ(r.out.substr(r.out.size() - 6), "}]}\n}\n");
    EXPECT_LT(r.out.find("\"power\""), r.out.find("\"parts\""));
}

// Two parts: each row's parts and join give its value, and the network comes
// closer than with one part each.
TEST(CalcParts, TPadTwoPartsAsJson) {
    const Outcome one = Calc(With(TPad20dB, {"--series", "E24", "--json"}));
    const Outcome two = Calc(With(TPad20dB, {"--series", "E24", "--parts", "2", "--json"}));
    ASSERT_EQ(two.status, 0) << two.err;
    const QJsonObject parts = Parsed(two.out).value("parts").toObject();
    EXPECT_EQ(Number(parts, "max_parts"), 2);
    int pairs = 0;
    for (const QJsonValue& value : parts.value("rows").toArray()) {
        const QJsonObject row = value.toObject();
        const QJsonArray values = row.value("parts").toArray();
        const std::string join = row.value("join").toString().toStdString();
        const double a = values[0].toDouble(), b = values.size() > 1 ? values[1].toDouble() : 0;
        SCOPED_TRACE(row.value("symbol").toString().toStdString() + " " + join);
        if (join == "single") {
            EXPECT_EQ(values.size(), 1);
            EXPECT_EQ(Number(row, "value"), a);
        } else {
            ASSERT_EQ(values.size(), 2);
            EXPECT_LE(a, b);
            ++pairs;
            EXPECT_NEAR(Number(row, "value"), join == "series" ? a + b : a * b / (a + b), 1e-13);
            EXPECT_TRUE(join == "series" || join == "parallel");
        }
        EXPECT_NEAR(Number(row, "value") / Number(row, "ideal"), 1, 0.03);  // within the band of E24 pairs
    }
    EXPECT_GT(pairs, 0);
    EXPECT_LT(Number(parts, "worst"), Number(Parsed(one.out).value("parts").toObject(), "worst") / 10);
}

// The same network as a table, as engineers write parts, in the locale's
// notation.
TEST(CalcParts, TPadAsText) {
    const Outcome one = Calc(With(TPad20dB, {"--series", "E24"}));
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(PartsSection(one.out),
              "Standard parts (E24, 1 per resistor, tolerance \u00b11 %)\n"
              "      ideal     parts  value  deviation  power\n"
              "  R1  40.909 \u03a9  39 \u03a9   39 \u03a9   -4.667 %     1.69 W\n"
              "  R2  10.101 \u03a9  10 \u03a9   10 \u03a9   -1 %       351 mW\n"
              "\n"
              "Figures of the circuit built with these parts\n"
              "               wanted   achieved    deviation\n"
              "  attenuation  20 dB    19.556 dB   -4.98 %\n"
              "  Zin          50 \u03a9     47.99 \u03a9     -4.02 %\n"
              "  Zout         50 \u03a9     47.99 \u03a9     -4.02 %\n"
              "  worst                              4.98 %\n"
              "\n"
              "Each part where it sits (rating: at least twice its power and its voltage)\n"
              "        value  power     voltage   rating\n"
              "  R1    39 \u03a9     1.69 W    8.13 V  5 W\n"
              "  R1_2  39 \u03a9    17.3 mW  821 mV    1/20 W\n"
              "  R2    10 \u03a9   351 mW      1.87 V  1 W\n"
              "\n"
              "In dB\n"
              "               deviation    return loss\n"
              "  attenuation  -0.4437 dB   \u2014\n"
              "  Zin          \u2014            33.759 dB\n"
              "  Zout         \u2014            33.759 dB\n"
              "\n"
              "Target 0.1 % not reachable with E24 and 1 part per resistor: best 4.98 %\n");
    // After the ideal circuit, set apart by one blank line.
    EXPECT_NE(one.out.find("  R2  327 mW\n\nStandard parts"), std::string::npos) << one.out;

    const Outcome two = Calc(With(TPad20dB, {"--series", "E24", "--parts", "2"}));
    EXPECT_NE(two.out.find("Standard parts (E24, 1 or 2 per resistor, tolerance \u00b11 %)\n"
                           "      ideal     parts          value     deviation   power\n"
                           "  R1  40.909 \u03a9  62 \u03a9 \u2225 120 \u03a9   40.879 \u03a9  -0.07326 %    1.64 W\n"
                           "  R2  10.101 \u03a9  3.9 \u03a9 + 6.2 \u03a9  10.1 \u03a9    -0.01 %     328 mW\n"),
              std::string::npos) << two.out;

    const Outcome german = Calc(With(TPad20dB, {"--series", "E24", "--parts", "2"}), German);
    EXPECT_NE(german.out.find("  R2  10,101 \u03a9  3,9 \u03a9 + 6,2 \u03a9  10,1 \u03a9    -0,01 %     328 mW\n"),
              std::string::npos) << german.out;
}

// What an engineer buys: a pair shares its row's power, each part gets the
// voltage across it and its rating; the target and whether it is met; the
// figures in dB. A pad driven by a power reads as its voltage into Z.
TEST(CalcParts, PartsToBuyAndTheTarget) {
    const Outcome r = Calc(With(TPad20dB, {"--series", "E24", "--parts", "2", "--target", "0.5", "--json"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const QJsonObject parts = Parsed(r.out).value("parts").toObject();
    EXPECT_EQ(Number(parts, "tolerance_percent"), 1);
    EXPECT_EQ(Number(parts, "target"), 0.005);
    EXPECT_EQ(parts.value("met").toBool(), Number(parts, "worst") <= 0.005);
    // One entry per part where it sits: R1 in both arms, R1_2 in the output one.
    int count = 0;
    std::vector<std::string> references, named;
    for (const QJsonValue& value : parts.value("rows").toArray()) {
        const QJsonObject row = value.toObject();
        const QJsonArray values = row.value("parts").toArray(), positions = row.value("positions").toArray();
        const std::string symbol = row.value("symbol").toString().toStdString();
        const int copies = symbol == "R1" ? 2 : 1;
        ASSERT_EQ(positions.size(), copies * values.size());
        for (int copy = 0; copy < copies; ++copy)
            for (qsizetype i = 0; i < values.size(); ++i)
                named.push_back(symbol + (copy ? "_2" : "") + (values.size() == 1 ? "" : i == 0 ? "a" : "b"));
        double hottest = 0;
        for (qsizetype p = 0; p < positions.size(); p += values.size()) {
            double sum = 0;  // a pair shares its position's power
            for (qsizetype i = 0; i < values.size(); ++i) {
                const QJsonObject part = positions[p + i].toObject();
                references.push_back(part.value("reference").toString().toStdString());
                EXPECT_EQ(Number(part, "ohms"), values[i].toDouble());
                sum += Number(part, "watts");
                EXPECT_NEAR(Number(part, "volts"), std::sqrt(Number(part, "watts") * values[i].toDouble()), 1e-12);
                EXPECT_GE(Number(part, "rating_watts"), 2 * Number(part, "watts"));
                EXPECT_GE(Number(part, "rating_volts"), Number(part, "volts"));
                EXPECT_EQ(part.value("rated_by").toString(), "power");
            }
            hottest = std::max(hottest, sum);
        }
        EXPECT_NEAR(hottest, Number(row, "watts"), 1e-12);
        count += static_cast<int>(positions.size());
    }
    EXPECT_EQ(references, named) << r.out;
    EXPECT_EQ(Number(parts, "count"), count);
    const QJsonArray figures = parts.value("figures").toArray();
    EXPECT_TRUE(figures[0].toObject().contains("deviation_db"));
    EXPECT_FALSE(figures[0].toObject().contains("return_loss_db"));
    EXPECT_GT(Number(figures[1].toObject(), "return_loss_db"), 40);

    // A target of 0 asks for the best; the target follows the tolerance.
    EXPECT_EQ(Number(Parsed(Calc(With(TPad20dB, {"--target=0", "--json"})).out).value("parts").toObject(), "target"), 0);
    const QJsonObject five = Parsed(Calc(With(TPad20dB, {"--series", "E3", "--tolerance", "5", "--json"})).out)
                                 .value("parts").toObject();
    EXPECT_EQ(Number(five, "target"), 0.005);
    EXPECT_FALSE(five.value("met").toBool());
    EXPECT_NE(Calc(With(TPad20dB, {"--series", "E3"})).out.find("\nTarget 0.1 % not reachable with E3 and 1 part per resistor: best "),
              std::string::npos);

    // Where no network meets the target, "best" is the smallest deviation
    // there is, which the choice trades for rows at their design: the 6 dB
    // bridged T of 75 Ω is 75 Ω four times (0.2374 %), though 0.1756 % exists.
    const std::string bridged = Calc({"5", "Uin=1", "Uout=6dB", "Z=75", "--series", "E24"}).out;
    EXPECT_NE(bridged.find("  worst                               0.2374 %\n"), std::string::npos) << bridged;
    EXPECT_NE(bridged.find("\nTarget 0.1 % not reachable with E24 and 1 part per resistor: best 0.1756 %\n"),
              std::string::npos)
        << bridged;

    // 2 W into 50 Ω is 10 V: the same network as Uin=10.
    const Outcome power = Calc({"1", "Uin=2W", "Uout=20dB", "Z=50", "--json"});
    ASSERT_EQ(power.status, 0) << power.err;
    EXPECT_EQ(power.out, Calc({"1", "Uin=10", "Uout=20dB", "Z=50", "--json"}).out);
}

// Voltage rates a part as power does: the divider from 1000 V to 5 V at
// 100 µA puts about 995 V across R1, which becomes a chain of five parts of
// about 199 V, each in a class that takes both its power and its voltage.
TEST(CalcParts, PartsAreRatedForTheirVoltage) {
    const std::vector<std::string> divider = {"21", "Uin=1000", "Uout=5", "I=100u", "--series", "E96", "--parts", "2"};
    const Outcome json = Calc(With(divider, {"--json"}));
    ASSERT_EQ(json.status, 0) << json.err;
    int above = 0, byVoltage = 0;
    for (const QJsonValue& row : Parsed(json.out).value("parts").toObject().value("rows").toArray())
        for (const QJsonValue& value : row.toObject().value("positions").toArray()) {
            const QJsonObject part = value.toObject();
            const double volts = Number(part, "volts");
            SCOPED_TRACE(part.value("reference").toString().toStdString() + " at " + std::to_string(volts) + " V");
            if (volts > 500) {
                ++above;
                EXPECT_TRUE(part.value("rating_watts").isNull());
                EXPECT_TRUE(part.value("rating_volts").isNull());
            } else {
                EXPECT_GE(Number(part, "rating_volts"), volts);
                EXPECT_GE(Number(part, "rating_watts"), 2 * Number(part, "watts"));
            }
            // Every part above 75 V here needs more than its power alone asks for.
            if (volts > 75) {
                EXPECT_EQ(part.value("rated_by").toString(), "voltage");
                ++byVoltage;
            }
        }
    EXPECT_GT(byVoltage, 0);
    EXPECT_EQ(above, 0);
    const Outcome text = Calc(divider);
    EXPECT_EQ(text.out.find("none above 500 V"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find(" 5 × 2 MΩ "), std::string::npos) << text.out;
    const std::size_t last = text.out.find("\n  R1c5 ");
    ASSERT_NE(last, std::string::npos) << text.out;
    EXPECT_NE(text.out.substr(last, text.out.find('\n', last + 1) - last).find("1/4 W for its voltage"), std::string::npos)
        << text.out;

    // 295 V at 29.5 mW: more than a part of 1 W or less takes, so two in
    // series of 148 V each, which needs 1/8 W (150 V).
    const Outcome lower = Calc({"21", "Uin=300", "Uout=5", "I=100u", "--series", "E24"});
    EXPECT_NE(lower.out.find("1/8 W for its voltage"), std::string::npos) << lower.out;
    EXPECT_NE(lower.out.find(" 2 × "), std::string::npos) << lower.out;
}

// What the options ask for: the series in either case, --parts alone in E24,
// and no parts at all without either.
TEST(CalcParts, SeriesAndParts) {
    struct Case {
        std::vector<std::string> options;
        const char* series;
        int maxParts;
    };
    const std::vector<Case> cases = {
        {{"--series", "E24"}, "E24", 1},    {{"--series", "e96", "--parts", "2"}, "E96", 2},
        {{"--parts", "2"}, "E24", 2},       {{"--parts=1"}, "E24", 1},
        {{"--parts", "1", "--series=E3"}, "E3", 1}, {{"--series=E192", "--parts=2"}, "E192", 2},
    };
    for (const Case& c : cases) {
        const Outcome r = Calc(With(With(TPad20dB, c.options), {"--json"}));
        SCOPED_TRACE(c.options[0]);
        ASSERT_EQ(r.status, 0) << r.err;
        const QJsonObject parts = Parsed(r.out).value("parts").toObject();
        EXPECT_EQ(parts.value("series").toString().toStdString(), c.series);
        EXPECT_EQ(Number(parts, "max_parts"), c.maxParts);
    }
    EXPECT_EQ(Calc(With(TPad20dB, {"--json", "--tolerance", "1"})).out.find("\"parts\""), std::string::npos);
    EXPECT_EQ(Calc(TPad20dB).out.find("Standard parts"), std::string::npos);
}

// With --tolerance the parts carry their own spread: around the chosen
// parts, not around the ideal values.
TEST(CalcParts, SpreadAroundTheParts) {
    const Outcome r = Calc(With(TPad20dB, {"--series", "E24", "--tolerance", "1", "--json"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const QJsonObject all = Parsed(r.out);
    const QJsonObject spread = all.value("parts").toObject().value("tolerance").toObject();
    EXPECT_EQ(Number(spread, "percent"), 1);
    EXPECT_FALSE(spread.contains("outputs"));
    const auto circuit = circuitmodel::Prepare(CircuitAt(0), {10, 1, 50});
    const circuitmodel::Spread expected = circuitmodel::Tolerance(circuit, {39, 10, 0}, 0.01L);
    const QJsonArray figures = spread.value("figures").toArray();
    ASSERT_EQ(figures.size(), 3);
    for (int f = 0; f < 3; ++f) {
        const QJsonObject figure = figures[f].toObject();
        EXPECT_EQ(Number(figure, "min"), static_cast<double>(expected.figures[f].min)) << f;
        EXPECT_EQ(Number(figure, "max"), static_cast<double>(expected.figures[f].max)) << f;
    }
    // The top-level spread stays the ideal circuit's.
    const QJsonObject ideal = all.value("tolerance").toObject().value("figures").toArray()[0].toObject();
    EXPECT_NEAR(Number(ideal, "min"), 19.829254551674442, 1e-12);

    const Outcome text = Calc(With(TPad20dB, {"--series", "E24", "--tolerance", "1"}));
    EXPECT_NE(text.out.find("  worst                              4.98 %\n"
                            "\n"
                            "Spread with every part within \u00b11 %\n"
                            "               min         max\n"
                            "  attenuation  19.387 dB \u2026 19.725 dB\n"),
              std::string::npos) << text.out;
}

// A network that cannot be built is an answer, not an error: status 0 and
// the reason in place of the parts, with or without a tolerance.
TEST(CalcParts, Refusals) {
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    const std::string none = "this circuit has no calculated resistors to build from standard parts";
    const std::vector<Case> cases = {
        {{"1", "Uin=1", "Uout=10", "Z=50"}, "no passive network: Uout must be below Uin"},
        {{"2", "Uin=10", "Uout=1", "Z=-50"}, "no passive network: Z must be above 0"},
        {{"12", "Uin=10", "R1=1k", "R2=1k"}, none},  // resistors are inputs
        {{"20", "Ir=500", "R=0.1"}, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const Outcome json = Calc(With(c.args, {"--series", "E24", "--tolerance", "1", "--json"}));
        EXPECT_EQ(json.status, 0);
        EXPECT_EQ(json.err, "");
        const std::string end = "  \"parts\": {\"error\": \"" + c.reason + "\"}\n}\n";
        EXPECT_EQ(json.out.substr(json.out.size() - std::min(json.out.size(), end.size())), end) << json.out;

        const Outcome text = Calc(With(c.args, {"--series", "E24", "--parts", "2"}));
        EXPECT_EQ(text.status, 0);
        EXPECT_EQ(PartsSection(text.out), "Standard parts (E24): " + c.reason + "\n");
    }

    // In the language of the run, heading and reason, with the locale's
    // separator in the values it names.
    const std::string hungarian = RunArgs({"--lang", "hu", "--calc", "1", "Uin=1", "Uout=10", "Z=50", "--series", "E24"}).out;
    EXPECT_EQ(hungarian.substr(std::min(hungarian.size(), hungarian.find("\nSzabv") + 1)),
              "Szabv\u00e1nyos alkatr\u00e9szek (E24): nincs passz\u00edv h\u00e1l\u00f3zat: Uout legyen kisebb Uin "
              "\u00e9rt\u00e9k\u00e9n\u00e9l\n");
    const Outcome german = RunArgs({"--lang", "de", "--calc", "1", "Uin=10", "Uout=1", "Z=1e9", "--series", "E24", "--json"}, German);
    EXPECT_NE(german.out.find("\"error\": \"keine Normwerte f\u00fcr R1 (818.18 M\u03a9): die Werte der E24 reichen von "
                              "1 m\u03a9 bis 91 M\u03a9\""),
              std::string::npos) << german.out;

    // When the calculation itself fails there is nothing to build from.
    const Outcome failed = Calc({"1", "Uin=10", "Z=50", "--series", "E24", "--json"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out.find("\"parts\""), std::string::npos) << failed.out;
    EXPECT_EQ(PartsSection(Calc({"1", "Uin=10", "Z=50", "--series", "E24"}).out), "");
}

// What each kind of circuit leaves out of the parts.
TEST(CalcParts, WhatTheCircuitLacks) {
    // Star-delta and the L-section converter have no power model: no
    // "watts", no power column.
    for (const auto& args :
         {std::vector<std::string>{"16", "RA=10", "RB=20", "RC=30"}, {"19", "Z1=600", "Z2=150"}}) {
        SCOPED_TRACE(args[0]);
        const Outcome r = Calc(With(args, {"--series", "E24", "--parts", "2", "--json"}));
        ASSERT_EQ(r.status, 0) << r.err;
        const QJsonArray rows = Parsed(r.out).value("parts").toObject().value("rows").toArray();
        ASSERT_FALSE(rows.isEmpty());
        for (const QJsonValue& row : rows) EXPECT_FALSE(row.toObject().contains("watts"));
        EXPECT_EQ(PartsSection(Calc(With(args, {"--series", "E24"})).out).find("power"), std::string::npos);
    }
    // An L-section's Zout has no wanted value, and so no deviation.
    const Outcome l = Calc({"7", "Uin=10", "Uout=1", "Z=50", "--series", "E24", "--json"});
    EXPECT_NE(l.out.find("{\"name\": \"Zout\", \"unit\": \"\u03a9\", \"wanted\": null, \"achieved\": 496.41509433962267, "
                         "\"deviation\": null}"),
              std::string::npos) << l.out;
    EXPECT_NE(PartsSection(Calc({"7", "Uin=10", "Uout=1", "Z=50", "--series", "E24"}).out)
                  .find("  Zout         \u2014        496.42 \u03a9     \u2014\n"),
              std::string::npos);
}

// A figure that is no number is null: a lattice with R1 = R2 is a balanced
// bridge, whose output is 0 and whose attenuation is infinite.
// The lattice at 60 dB nearly balances its bridge: within ±1 % the output can
// vanish, so the greatest attenuation is unbounded while the least is plain.
TEST(CalcParts, SpreadUnboundedWhereTheOutputVanishes) {
    const std::vector<std::string> lattice = {"4", "Uin=10", "Uout=60dB", "Z=50", "--tolerance", "1"};
    const Outcome text = Calc(lattice);
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("attenuation  44.437 dB \u2026 \u221e dB\n"), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find("NaN"), std::string::npos) << text.out;

    const QJsonObject json = Parsed(Calc(With(lattice, {"--json"})).out);
    const QJsonObject attenuation = json["tolerance"].toObject()["figures"].toArray()[0].toObject();
    EXPECT_EQ(attenuation["name"].toString(), "attenuation");
    EXPECT_NEAR(Number(attenuation, "min"), 44.437, 5e-4);
    EXPECT_TRUE(attenuation["max"].isNull());
}

TEST(CalcParts, FigureThatIsNoNumber) {
    const circuitmodel::Inputs in = {10, 1, 50};
    calculation::Result result;
    result.circuit = &CircuitAt(3);
    result.ok = true;
    result.model = &CircuitAt(3).model;
    result.parts = realisation::Assess(CircuitAt(3), in, {realisation::Assembly::Single(47), realisation::Assembly::Single(47)});
    ASSERT_TRUE(result.parts->Ok());
    std::ostringstream out;
    calculation::WriteJson(result, out);
    EXPECT_NE(out.str().find("\"worst\": null, "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("{\"name\": \"attenuation\", \"unit\": \"dB\", \"wanted\": 20, \"achieved\": null, "
                             "\"deviation\": null}"),
              std::string::npos) << out.str();
}
