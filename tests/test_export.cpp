// The netlist, checked by the circuit simulator ngspice: for every circuit
// with a source, the figures it prints agree with the program's, for the
// ideal values and for a build of standard parts. And the parts list: its
// lines, quantities, references and quoting.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calculation/calculation.h"
#include "calculation/network.h"
#include "calculation/writers.h"
#include "common/partstext.h"
#include "modules/circuits.h"
#include "modules/modulelist.h"
#include "support/circuitat.h"

namespace {

using calculation::Result;

class Export : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        modulelist::InitializeModules();
        modulelist::LoadModuleNames();
    }
};

Result Calculated(std::uint8_t module, std::optional<realisation::Options> standard = {}) {
    const circuits::Record& record = *circuits::Find(module);
    circuitmodel::Inputs inputs{};
    std::copy_n(record.example.begin(), inputs.size(), inputs.begin());
    calculation::Options options;
    options.standard = standard;
    return calculation::Of(calculation::Calculation(CircuitAt(module), inputs, options));
}

// ngspice -b on the netlist: what it prints as "name = value", by name.
std::map<std::string, double> Simulate(const std::string& netlist, int& status) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("vondrellex_export_" + std::to_string(::getpid()) + ".cir");
    std::ofstream(file) << netlist;
    FILE* pipe = ::popen(("ngspice -b '" + file.string() + "' 2>&1").c_str(), "r");
    std::map<std::string, double> printed;
    char line[512];
    while (pipe && std::fgets(line, sizeof line, pipe)) {
        char name[128];
        double value;
        if (std::sscanf(line, "%127s = %lf", name, &value) == 2) printed[name] = value;
    }
    status = pipe ? ::pclose(pipe) : -1;
    std::filesystem::remove(file);
    return printed;
}

std::string Across(std::string_view plus, std::string_view minus) {
    return "v(" + std::string(plus) + (minus == "0" ? "" : "," + std::string(minus)) + ")";
}

double Input(const Result& r, std::string_view symbol) {
    for (const auto& q : r.inputs)
        if (q.symbol == symbol) return q.value;
    ADD_FAILURE() << "no input " << symbol;
    return NAN;
}

double Relative(double a, double b) { return std::fabs(a / b - 1); }

// Runs the netlist of `r` and compares what the simulator prints with the
// figures of the network (ideal or built) and with the outputs it drives.
void ExpectSimulatorAgrees(const Result& r) {
    std::ostringstream deck;
    ASSERT_TRUE(calculation::WriteSpice(r, deck));
    int status = 0;
    const std::map<std::string, double> v = Simulate(deck.str(), status);
    const std::string where = r.name + (r.parts ? " (standard parts)" : " (ideal)") + "\n" + deck.str();
    ASSERT_EQ(status, 0) << where;

    const netlist::Netlist& wiring = r.circuit->wiring;
    const netlist::Source& source = wiring.source;
    ASSERT_TRUE(v.count(Across(source.plus, source.minus))) << where;
    const double uSource = v.at(Across(source.plus, source.minus));
    const bool voltage = source.drive == netlist::Drive::Voltage;
    const double current = voltage ? -v.at("i(vin)") : 0;  // into the circuit
    // Across the load, or at the output of a circuit without one (the unloaded divider).
    const auto loadVolts = [&] {
        return wiring.load.Present() ? v.at(Across(wiring.load.plus, wiring.load.minus)) : v.at("v(out)");
    };

    int compared = 0;
    const auto& figures = r.parts ? r.parts->figures : r.evaluation.figures;
    const int figureCount = r.parts ? r.parts->figureCount : r.evaluation.figureCount;
    for (int f = 0; f < figureCount; ++f) {
        const circuitmodel::Figure& figure = figures[f];
        const double program = static_cast<double>(figure.achieved);
        double simulated = NAN;
        if (figure.name == "attenuation") {
            simulated = 20 * std::log10(uSource / loadVolts());
        } else if (figure.name == "Zin") {
            simulated = uSource / current;
        } else if (figure.name == "full-scale") {
            // The drive at which the meter (the load) reads its maximum, the
            // second input: the circuit is linear.
            const double drive = r.inputs[0].value, full = r.inputs[1].value;
            const double meter = voltage ? loadVolts() : loadVolts() / r.inputs[2].value;
            simulated = drive * full / meter;
        } else if (figure.name == "Uout") {
            simulated = loadVolts();
        } else if (figure.name == "I") {
            simulated = current;
        } else if (figure.name == "loss") {
            // The available power of the source behind Z1 over the load's.
            const double z1 = Input(r, "Z1"), z2 = Input(r, "Z2");
            const double e = uSource + z1 * current;
            simulated = 10 * std::log10((e * e / (4 * z1)) / (loadVolts() * loadVolts() / z2));
        } else {
            continue;  // Zout: the source would have to move to the output
        }
        EXPECT_LT(Relative(simulated, program), 1e-6) << figure.name << ": " << simulated << " vs " << program << "\n" << where;
        ++compared;
    }
    // The outputs the simulator measures directly, for the ideal values.
    for (const calculation::Quantity& q : r.parts ? std::vector<calculation::Quantity>{} : r.outputs) {
        double simulated = NAN;
        if (q.symbol == "Uout") simulated = v.at("v(out)");
        if (q.symbol == "Iout") simulated = uSource / Input(r, "R2");
        if (std::isnan(simulated)) continue;
        EXPECT_LT(Relative(simulated, q.value), 1e-6) << q.symbol << "\n" << where;
        ++compared;
    }
    if (r.inputs[0].symbol == "Uout" || (!r.parts && r.inputs.size() > 1 && r.inputs[1].symbol == "Uout")) {
        EXPECT_LT(Relative(loadVolts(), Input(r, "Uout")), 1e-6) << "Uout\n" << where;
        ++compared;
    }
    if (r.inputs[0].unit == "mA") {  // the wire: its current in amperes across R
        EXPECT_LT(Relative(uSource, r.inputs[0].value / 1000 * Input(r, "R")), 1e-6) << where;
        ++compared;
    }
    EXPECT_GT(compared, 0) << "nothing to compare\n" << where;
}

TEST_F(Export, SimulatorAgreesForEveryCircuitWithASource) {
    int circuits = 0;
    for (std::uint8_t m = 0; m < circuits::Count; ++m) {
        if (circuits::Find(m)->wiring.source.drive == netlist::Drive::None) continue;
        ++circuits;
        SCOPED_TRACE(modulelist::EnglishModuleName(m));
        const Result ideal = Calculated(m);
        ASSERT_TRUE(ideal.ok);
        ExpectSimulatorAgrees(ideal);
        const Result built = Calculated(m, realisation::Options{eseries::Series::E24, 2});
        if (built.parts && built.parts->Ok()) ExpectSimulatorAgrees(built);
    }
    EXPECT_GT(circuits, 0);
}

TEST_F(Export, NetlistNamesEveryPartAndGroundsABalancedCircuitOnce) {
    // Symmetric bridged T: two R1, four R2 and the shunt R3, here a pair.
    Result r = Calculated(5, realisation::Options{eseries::Series::E24, 2});
    ASSERT_TRUE(r.parts && r.parts->Ok());
    r.parts->rows[0].parts = realisation::Assembly::Single(220);
    r.parts->rows[1].parts = realisation::Assembly::Single(24);
    r.parts->rows[2].parts = realisation::Assembly::Pair(100, 150, realisation::Join::Series);
    std::ostringstream deck;
    ASSERT_TRUE(calculation::WriteSpice(r, deck));
    std::set<std::string> names;
    int grounded = 0;
    std::istringstream lines(deck.str());
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string name, a, b;
        words >> name >> a >> b;
        if (name.empty() || (name[0] != 'R' && name[0] != 'V' && name[0] != 'I')) continue;  // no element
        names.insert(name);
        if (a == "0" || b == "0") ++grounded;
    }
    for (const char* name : {"R1", "R1_2", "R2", "R2_2", "R2_3", "R2_4", "R3a", "R3b", "RLOAD", "VIN", "VREF"})
        EXPECT_TRUE(names.count(name)) << name << "\n" << deck.str();
    EXPECT_EQ(grounded, 1) << deck.str();  // the reference source only
    EXPECT_NE(deck.str().find("R3a m R3_m 100\nR3b R3_m m_n 150\n"), std::string::npos) << deck.str();
}

TEST_F(Export, NetlistOfTheBridgeHasItsFourthArmAndNothingOfAFailure) {
    std::ostringstream bridge;
    ASSERT_TRUE(calculation::WriteSpice(Calculated(17), bridge));  // R1 100, R2 200, R3 50
    EXPECT_NE(bridge.str().find("\nRx a d 400\n"), std::string::npos) << bridge.str();

    circuitmodel::Inputs zero{};  // a T pad of Uin = Uout = 0: 0/0
    std::ostringstream failed;
    EXPECT_FALSE(calculation::WriteSpice(calculation::Of(calculation::Calculation(CircuitAt(0), zero)), failed));
    EXPECT_EQ(failed.str(), "");
}

// The fields of RFC 4180 lines, CRLF-ended; a quoted field may hold commas.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text) {
    std::vector<std::vector<std::string>> lines(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') lines.back().back() += text[++i];
            else if (c == '"') quoted = false;
            else lines.back().back() += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            lines.back().emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            if (i + 1 < text.size()) lines.emplace_back(1);
        } else {
            EXPECT_NE(c, '\n') << "a line end without CR";
            lines.back().back() += c;
        }
    }
    return lines;
}

TEST_F(Export, PartsListHasOneLinePerDistinctPartWithItsReferences) {
    Result r = Calculated(5, realisation::Options{eseries::Series::E24, 2});
    ASSERT_TRUE(r.parts && r.parts->Ok());
    // R1 4.7 kΩ; R2 (four resistors) 4.7 kΩ + 1.8 Ω; R3 a single 1.8 Ω.
    r.parts->rows[0].parts = realisation::Assembly::Single(4700);
    r.parts->rows[1].parts = realisation::Assembly::Pair(4700, 1.8, realisation::Join::Series);
    r.parts->rows[2].parts = realisation::Assembly::Single(1.8);
    for (int k = 0; k < 3; ++k) r.parts->rows[k].rating = {0.25, 0.25};  // one rating, so lines go by value
    r.percent = 1;
    std::ostringstream out;
    ASSERT_TRUE(calculation::WriteBom(r, ",", out));  // a language writing decimal commas
    const auto lines = ReadCsv(out.str());
    ASSERT_EQ(lines.size(), 3u) << out.str();
    EXPECT_EQ(lines[0], (std::vector<std::string>{"Quantity", "Value (ohm)", "Value", "Series", "Tolerance (%)",
                                                  "Rating (W)", "References"}));
    EXPECT_EQ(lines[1][0], "5");
    EXPECT_EQ(lines[1][1], "1.8");
    EXPECT_EQ(lines[1][2], "1,8 \u03a9");
    EXPECT_EQ(lines[1][6], "R2a R2_2a R2_3a R2_4a R3");
    EXPECT_EQ(lines[2], (std::vector<std::string>{"6", "4700", "4,7 k\u03a9", "E24", "1", lines[2][5],
                                                  "R1 R1_2 R2b R2_2b R2_3b R2_4b"}));
    EXPECT_NE(out.str().find("\"1,8 \u03a9\""), std::string::npos) << "the decimal comma is quoted";

    // The quantities add up to the parts of the network built as the search chose.
    const Result chosen = Calculated(5, realisation::Options{eseries::Series::E24, 2});
    std::ostringstream list;
    ASSERT_TRUE(calculation::WriteBom(chosen, ".", list));
    int parts = 0;
    for (int k = 0; k < chosen.parts->rowCount; ++k) parts += chosen.parts->rows[k].count * chosen.parts->rows[k].parts.Parts();
    const auto listLines = ReadCsv(list.str());
    int listed = 0;
    for (std::size_t i = 1; i < listLines.size(); ++i) listed += std::stoi(listLines[i][0]);
    EXPECT_EQ(listed, parts) << list.str();
}

TEST_F(Export, PartsListNeedsStandardParts) {
    std::ostringstream out;
    EXPECT_FALSE(calculation::WriteBom(Calculated(0), ".", out));  // ideal values only
    EXPECT_FALSE(calculation::WriteBom(Calculated(11, realisation::Options{}), ".", out));  // nothing to build
    EXPECT_EQ(out.str(), "");
}

}  // namespace
