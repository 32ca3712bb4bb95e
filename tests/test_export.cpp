// The netlist, checked by the circuit simulator ngspice: for every circuit
// with a source or figures, each figure measured as its probe says agrees
// with the program's, for the ideal values and for a build of standard parts.
// And the parts list: its lines, quantities, references and quoting.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <numeric>
#include <optional>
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

Result Calculated(std::uint8_t module, std::optional<realisation::Options> standard = {},
                  std::optional<circuitmodel::Inputs> given = {}) {
    const circuits::Record& record = *circuits::Find(module);
    circuitmodel::Inputs inputs{};
    std::copy_n(record.example.begin(), inputs.size(), inputs.begin());
    if (given) inputs = *given;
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

// An input row's value in volts, amperes or ohms.
double BaseValue(const Result& r, int row) {
    const calculation::Quantity& q = r.inputs.at(static_cast<std::size_t>(row));
    return calculation::InBaseUnit(q.value, q.unit);
}

std::string Number(double value) {
    std::ostringstream text;
    text << std::setprecision(17) << value;
    return text.str();
}

// The written deck arranged for the resistance into the probe's plus and
// minus: the source and the load as its termination has them (for the
// resistance between terminals, neither), 1 A into plus and out of minus,
// and ngspice printing the voltage that makes.
std::string ResistanceDeck(const std::string& deck, const Result& r, const netlist::Probe& probe) {
    const netlist::Netlist& wiring = r.circuit->wiring;
    const netlist::Source& source = wiring.source;
    const bool zeroed = probe.kind == netlist::ProbeKind::PortResistance &&
                        probe.termination == netlist::Termination::Source;
    const bool loaded = probe.kind == netlist::ProbeKind::PortResistance &&
                        probe.termination == netlist::Termination::Load;
    std::istringstream lines(deck);
    std::string text, line;
    bool grounded = false;
    for (bool title = true; std::getline(lines, line) && line != ".control"; title = false) {
        std::istringstream words(line);
        std::string name, a, b;
        words >> name >> a >> b;
        if (name == "VIN" || name == "IIN") {
            if (!zeroed) continue;  // taken away
            // Zeroed behind its resistance; without one a voltage source is a
            // short, a current source open.
            if (source.resistance >= 0)
                line = "RSOURCE " + a + " " + b + " " + Number(BaseValue(r, source.resistance));
            else if (name == "VIN")
                line = "VIN " + a + " " + b + " DC 0";
            else
                continue;
        } else if (name == "RLOAD" && !loaded) {
            continue;
        }
        if (!title && !name.empty() && name[0] != '*' && (a == "0" || b == "0")) grounded = true;
        text += line + "\n";
    }
    const std::string plus(probe.plus), minus(probe.minus);
    if (!grounded) text += "VGROUND " + minus + " 0 DC 0\n";
    return text + "IPROBE " + minus + " " + plus + " DC 1\n.control\nset numdgt=12\nop\nprint " +
           Across(plus, minus) + "\nquit 0\n.endc\n.end\n";
}

// Runs the netlist of `r` and compares what the simulator prints with the
// figures of the network (ideal or built), each measured as its probe
// says, and with the outputs it drives.
void ExpectSimulatorAgrees(const Result& r) {
    const netlist::Netlist& wiring = r.circuit->wiring;
    const circuitmodel::Model& model = r.circuit->model;
    std::ostringstream written;
    ASSERT_TRUE(calculation::WriteSpice(r, written));
    const std::string deck = written.str();
    const std::string where = r.name + (r.parts ? " (standard parts)" : " (ideal)") + "\n" + deck;

    // The deck as written, printing besides the voltages over the branches
    // whose currents figures read (the node voltages it prints itself).
    std::string nodes;
    for (int f = 0; f < model.figureCount; ++f)
        if (model.figures[f].probe.kind == netlist::ProbeKind::BranchCurrent)
            nodes += " " + Across(model.figures[f].probe.plus, model.figures[f].probe.minus);
    std::string run = deck;
    if (!nodes.empty()) run.insert(run.find("quit 0\n"), "print" + nodes + "\n");
    int status = 0;
    const std::map<std::string, double> v = Simulate(run, status);
    ASSERT_EQ(status, 0) << where;

    const netlist::Source& source = wiring.source;
    const bool driven = source.drive != netlist::Drive::None;
    const bool voltage = source.drive == netlist::Drive::Voltage;
    ASSERT_TRUE(!driven || v.count(Across(source.plus, source.minus))) << where;
    const double uSource = driven ? v.at(Across(source.plus, source.minus)) : NAN;
    // Into the circuit: through the voltage source, or the current source's value.
    const double current = !driven ? NAN : voltage ? -v.at("i(vin)") : BaseValue(r, source.value);
    // Across the load, or at the output of a circuit without one (the unloaded divider).
    const auto loadVolts = [&] {
        return wiring.load.Present() ? v.at(Across(wiring.load.plus, wiring.load.minus)) : v.at("v(out)");
    };

    int compared = 0;
    const auto& figures = r.parts ? r.parts->figures : r.evaluation.figures;
    const int figureCount = r.parts ? r.parts->figureCount : r.evaluation.figureCount;
    ASSERT_EQ(figureCount, model.figureCount) << where;
    for (int f = 0; f < figureCount; ++f) {
        const circuitmodel::Figure& figure = figures[f];
        const netlist::Probe& probe = model.figures[f].probe;
        std::optional<double> measure;  // in the figure's measure, as the simulator has it
        switch (probe.kind) {
        case netlist::ProbeKind::VoltageRatio: measure = uSource / loadVolts(); break;
        case netlist::ProbeKind::SourceCurrent: measure = current; break;
        case netlist::ProbeKind::NodeVoltage:
            ASSERT_TRUE(v.count(Across(probe.plus, probe.minus))) << figure.name << " not printed\n" << where;
            measure = v.at(Across(probe.plus, probe.minus));
            break;
        case netlist::ProbeKind::BranchCurrent: {
            // The simulated voltage over each resistor that joins the nodes,
            // at the resistance of its row (a pair's parts combined).
            const double volts = v.at(Across(probe.plus, probe.minus));
            double amperes = 0;
            for (int p = 0; p < wiring.count; ++p) {
                const netlist::Resistor& res = wiring.resistors[p];
                const double ohms = static_cast<double>(r.parts ? r.parts->values[res.row] : r.rows[res.row]);
                if (res.from == probe.plus && res.to == probe.minus) amperes += volts / ohms;
                if (res.from == probe.minus && res.to == probe.plus) amperes += volts / ohms;
            }
            measure = amperes;
            break;
        }
        case netlist::ProbeKind::PortResistance:
        case netlist::ProbeKind::Resistance: {
            int resistance = 0;
            const std::string arranged = ResistanceDeck(deck, r, probe);
            const std::map<std::string, double> p = Simulate(arranged, resistance);
            ASSERT_EQ(resistance, 0) << figure.name << "\n" << arranged;
            ASSERT_TRUE(p.count(Across(probe.plus, probe.minus))) << figure.name << "\n" << arranged;
            measure = p.at(Across(probe.plus, probe.minus));
            break;
        }
        // The drive at which the meter (the load) reads the probe's row: the
        // circuit is linear.
        case netlist::ProbeKind::LoadVoltageDrive:
            measure = (voltage ? uSource : current) * BaseValue(r, probe.row) / loadVolts();
            break;
        case netlist::ProbeKind::LoadCurrentDrive:
            measure = (voltage ? uSource : current) * BaseValue(r, probe.row) /
                      (loadVolts() / BaseValue(r, wiring.load.resistance));
            break;
        case netlist::ProbeKind::AvailablePowerLoss: {
            // The available power of the source behind its resistance over the load's.
            const double rs = BaseValue(r, source.resistance), rl = BaseValue(r, wiring.load.resistance);
            const double e = uSource + rs * current;
            measure = (e * e / (4 * rs)) / (loadVolts() * loadVolts() / rl);
            break;
        }
        case netlist::ProbeKind::None: break;
        }
        if (!measure) {
            ADD_FAILURE() << figure.name << ": its probe is nothing the simulator measures\n" << where;
            continue;
        }
        const double simulated = static_cast<double>(circuitmodel::Shown(figure.scale, *measure));
        const double program = static_cast<double>(figure.achieved);
        // A voltage near nil (a balanced bridge's) against the source's.
        const double floor = probe.kind == netlist::ProbeKind::NodeVoltage ? std::fabs(uSource) : 0;
        EXPECT_LT(std::fabs(simulated - program) / std::max(std::fabs(program), floor), 1e-6)
            << figure.name << ": " << simulated << " vs " << program << "\n" << where;
        ++compared;
    }
    // The outputs the simulator measures directly, for the ideal values: the
    // unloaded divider's, and the current that the sense reads.
    for (std::size_t o = 0; o < (r.parts ? 0 : r.outputs.size()); ++o) {
        const calculation::Quantity& q = r.outputs[o];
        double simulated = NAN;
        if (q.symbol == "Uout") simulated = v.at("v(out)");
        if (wiring.sense.Present() && static_cast<std::size_t>(wiring.sense.output) == o) {
            ASSERT_TRUE(v.count("i(vsense)")) << "the sense's current not printed\n" << where;
            simulated = v.at("i(vsense)") / calculation::InBaseUnit(1, q.unit);
        }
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

// Every circuit with a source or figures: the terminal circuits' figures
// too, through the resistance between their terminals.
TEST_F(Export, SimulatorAgreesForEveryCircuitWithASourceOrFigures) {
    int circuits = 0;
    for (std::uint8_t m = 0; m < circuits::Count; ++m) {
        const circuits::Record& record = *circuits::Find(m);
        if (record.wiring.source.drive == netlist::Drive::None && record.model.figureCount == 0) continue;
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

// 1000 V to 5 V: R1 a chain of five parts in series, every one an element
// of the netlist, which the simulator agrees with.
TEST_F(Export, NetlistHasEveryPartOfAChain) {
    const int divider = circuits::IndexOf(*circuits::ById("divider-from-voltages"));
    const Result r = Calculated(divider, realisation::Options{eseries::Series::E96, 2}, circuitmodel::Inputs{1000, 5, 100e-6});
    ASSERT_TRUE(r.parts && r.parts->Ok());
    ASSERT_EQ(r.parts->rows[0].parts.chain, 5);
    ExpectSimulatorAgrees(r);
    std::ostringstream deck;
    ASSERT_TRUE(calculation::WriteSpice(r, deck));
    for (const char* element : {"\nR1c1 in R1_n1 ", "\nR1c3 R1_n2 R1_n3 ", "\nR1c5 R1_n4 out "})
        EXPECT_NE(deck.str().find(element), std::string::npos) << element << "\n" << deck.str();
}

TEST_F(Export, NetlistOfTheBridgeHasItsFourthArmAndNothingOfAFailure) {
    std::ostringstream bridge;
    ASSERT_TRUE(calculation::WriteSpice(Calculated(17), bridge));  // R1 100, R2 200, R3 50
    EXPECT_NE(bridge.str().find("\nRx a d 400\n"), std::string::npos) << bridge.str();
    // Fed with 1 V, printing the galvanometer's voltage.
    EXPECT_NE(bridge.str().find("\nVIN a c DC 1\n"), std::string::npos) << bridge.str();
    EXPECT_NE(bridge.str().find(" v(b,d)"), std::string::npos) << bridge.str();
    // Rx of standard parts: 390 Ω, the nearest E24 value, out of balance.
    const Result built = Calculated(17, realisation::Options{eseries::Series::E24, 1});
    ASSERT_TRUE(built.parts && built.parts->Ok()) << built.parts->refusal.symbol;
    std::ostringstream standard;
    ASSERT_TRUE(calculation::WriteSpice(built, standard));
    EXPECT_NE(standard.str().find("\nRx a d 390\n"), std::string::npos) << standard.str();

    circuitmodel::Inputs zero{};  // a T pad of Uin = Uout = 0: 0/0
    std::ostringstream failed;
    EXPECT_FALSE(calculation::WriteSpice(calculation::Of(calculation::Calculation(CircuitAt(0), zero)), failed));
    EXPECT_EQ(failed.str(), "");
}

// Element values in SPICE's suffixes, every digit the double needs: the
// value read back (the suffix as its power of ten) is the same double.
TEST(SpiceValue, SuffixesWithoutLoss) {
    const std::vector<std::pair<double, std::string>> cases = {
        {4700, "4.7k"},         {11998000, "11.998meg"}, {0.47, "470m"},   {1e-4, "100u"},
        {2.2e-9, "2.2n"},       {3.3e-12, "3.3p"},       {1e-15, "1f"},    {5e-18, "0.005f"},
        {3.3e9, "3.3g"},        {1e12, "1t"},            {1.5e15, "1500t"}, {0, "0"},
        {-50, "-50"},           {12, "12"},              {1.0 / 3, "333.3333333333333m"},
        {40.90909090909091, "40.90909090909091"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(calculation::SpiceValue(value), text) << value;

    const std::map<std::string, int> powers = {{"t", 12}, {"g", 9}, {"meg", 6}, {"k", 3}, {"m", -3},
                                               {"u", -6}, {"n", -9}, {"p", -12}, {"f", -15}};
    for (double v = 1e-17; v < 1e16; v *= 7.77) {
        const std::string text = calculation::SpiceValue(v);
        const std::size_t digits = text.find_first_not_of("0123456789.");
        const std::string suffix = digits == std::string::npos ? "" : text.substr(digits);
        const std::string decimal = text.substr(0, digits) + "e" + std::to_string(suffix.empty() ? 0 : powers.at(suffix));
        EXPECT_EQ(std::strtod(decimal.c_str(), nullptr), v) << text;
    }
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
    // One class for every part, so that the lines go by value.
    const realisation::PartLoad quarter{0.01, 1, realisation::RatingFor(0.01, 1)};
    for (realisation::Position& at : r.parts->positions) at.parts = {quarter, quarter};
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

    // The copies of a row are rated where they sit: the T pad's output arm
    // takes a fraction of the input arm's power, and is another line.
    const Result pad = Calculated(0, realisation::Options{eseries::Series::E24, 1});
    std::ostringstream padList;
    ASSERT_TRUE(calculation::WriteBom(pad, ".", padList));
    const auto padLines = ReadCsv(padList.str());
    const auto lineOf = [&padLines](std::string_view reference) {
        for (const auto& line : padLines)
            for (std::size_t at = 0; (at = line[6].find(reference, at)) != std::string::npos; at += reference.size())
                if (at + reference.size() == line[6].size() || line[6][at + reference.size()] == ' ') return line;
        return std::vector<std::string>{};
    };
    ASSERT_FALSE(lineOf("R1").empty()) << padList.str();
    EXPECT_EQ(lineOf("R1")[1], lineOf("R1_2")[1]);
    EXPECT_GT(std::stod(lineOf("R1")[5]), std::stod(lineOf("R1_2")[5])) << padList.str();
    EXPECT_EQ(lineOf("R1")[4], "1") << "the tolerance the search assumed, given or not";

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
