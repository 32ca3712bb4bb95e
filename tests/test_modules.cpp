// The calculation core through its one interface, the catalogue.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "messages/translator.h"
#include "modules/modulelist.h"

using namespace modulelist;

namespace {

// All tests share one suite-wide setup and nothing resets the modules between tests, so inputs and
// outputs one test leaves behind are still there for the next.
class Core : public ::testing::Test {
protected:
    // The same two calls, in this order, are repeated further down wherever the message catalogue
    // is swapped.
    static void SetUpTestSuite() {
        InitializeModules();
        LoadModuleNames();
    }
};

// Writes only rows 0 to size-1; rows beyond the vector keep whatever an earlier call stored. For
// example, SetInputs(10, {100, -100}) leaves rows 2 to 7 of module 10 untouched.
void SetInputs(std::uint8_t module, const std::vector<double>& values) {
    for (std::size_t r = 0; r < values.size(); ++r) SetModuleInput(module, static_cast<std::uint8_t>(r), values[r]);
}

// Reads every row up to MaxRows, so comparing with vector(MaxRows, 0.0) checks the unused rows
// too.
std::vector<double> Outputs(std::uint8_t module) {
    std::vector<double> out;
    for (std::uint8_t r = 0; r < MaxRows; ++r) out.push_back(GetModuleOutput(module, r));
    return out;
}

// Returns the length of the leading run of non-empty strings, stopping at the first empty one; 0
// means row 0 is empty.
int CountFilled(const std::array<std::string, MaxRows>& rows) {
    int n = 0;
    while (n < MaxRows && !rows[n].empty()) ++n;
    return n;
}

}  // namespace

// Runs first in a fresh process: nothing has been set, every input is 0.0.
TEST_F(Core, ModulesStartWithZeroInputs) {
    // Modules 0 to 9 all take the attenuator inputs in the catalogue below; with every input 0
    // each must fail and leave all its output rows at 0.0.
    for (std::uint8_t m = 0; m < 10; ++m) {
        EXPECT_FALSE(CalculateModule(m)) << "attenuator " << int(m) << " with all inputs 0";
        EXPECT_EQ(Outputs(m), std::vector<double>(MaxRows, 0.0));
    }
    EXPECT_FALSE(CalculateModule(10));  // R1 + R2 = 0 -> 0/0
    EXPECT_FALSE(CalculateModule(17));  // R3 = 0
    EXPECT_FALSE(CalculateModule(18));  // Z1 = Z2
    EXPECT_FALSE(CalculateModule(19));  // Ir = 0
}

// One expected catalogue entry: module number, English name, and the input and output rows as
// symbol|unit|description strings. Rows past either vector must be empty.
struct Texts {
    std::uint8_t module;
    const char* name;
    std::vector<std::string> inputs, outputs;
};

TEST_F(Core, CatalogueHoldsEveryModulesTexts) {
    // The three input rows shared by all ten attenuators; attIn copies them into a vector so each
    // table row can reuse it.
    const std::string att[] = {"Uin|V|input voltage", "Uout|V|output voltage", "Z|\xCE\xA9|impedance"};
    const std::string R1 = "R1|\xCE\xA9|resistor", R2 = "R2|\xCE\xA9|resistor", R3 = "R3|\xCE\xA9|resistor";
    const std::vector<std::string> attIn(std::begin(att), std::end(att));
    const std::vector<Texts> table = {
        {0, "T-section attenuator", attIn, {R1, R2}},
        {1, "Pi-section attenuator", attIn, {R1, R2}},
        {2, "T-section attenuator, balanced", attIn, {R1, R2}},
        {3, "Lattice attenuator", attIn, {R1, R2, R3}},
        {4, "Bridged T-section attenuator", attIn, {R1, R2, R3}},
        {5, "Bridged T-section attenuator, balanced", attIn, {R1, R2, R3}},
        {6, "L-section attenuator (a)", attIn, {R1, R2}},
        {7, "L-section attenuator (a), balanced", attIn, {R1, R2}},
        {8, "L-section attenuator (b)", attIn, {R1, R2}},
        {9, "L-section attenuator (b), balanced", attIn, {R1, R2}},
        {10, "Series and parallel equivalent resistance", {R1, R2},
         {"Rs|\xCE\xA9|equivalent resistance", "Rp|\xCE\xA9|equivalent resistance"}},
        {11, "Voltage divider", {"Uin|V|input voltage", R1, R2}, {"Uout|V|output voltage"}},
        {12, "Current divider", {"Iin|A|input current", R1, R2}, {"Iout|A|output current"}},
        {13, "Multiplier resistor for voltmeter",
         {"Uin|V|max. input voltage", "Uv|V|voltmeter's max. voltage", "Rv|\xCE\xA9|voltmeter's resistance"},
         {"Rm|\xCE\xA9|multiplier resistor"}},
        {14, "Shunt resistor for ammeter",
         {"Iin|A|max. input current", "Ia|A|ammeter's max. current", "Ra|\xCE\xA9|ammeter's resistance"},
         {"Rs|\xCE\xA9|shunt resistor"}},
        {15, "Y-Delta conversion", {"RA|\xCE\xA9|resistor", "RB|\xCE\xA9|resistor", "RC|\xCE\xA9|resistor"},
         {"RAB|\xCE\xA9|resistor", "RAC|\xCE\xA9|resistor", "RBC|\xCE\xA9|resistor"}},
        {16, "Delta-Y conversion", {"RAB|\xCE\xA9|resistor", "RAC|\xCE\xA9|resistor", "RBC|\xCE\xA9|resistor"},
         {"RA|\xCE\xA9|resistor", "RB|\xCE\xA9|resistor", "RC|\xCE\xA9|resistor"}},
        {17, "Wheatstone bridge", {R1, R2, R3}, {"Rx|\xCE\xA9|resistor"}},
        {18, "L-section impedance converter", {"Z1|\xCE\xA9|impedance", "Z2|\xCE\xA9|impedance"},
         {"a|dB|damp", R1, R2}},
        {19, "Shunt resistor from Cu wire", {"Ir|mA|input current", "R|\xCE\xA9|resistor"},
         {"d|mm|diameter of wire", "l|m|length of wire"}},
    };
    // Twenty entries, written for modules 0 to 19. The loop below does not check that the module
    // numbers are distinct.
    ASSERT_EQ(table.size(), 20u);
    for (const auto& t : table) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(ModuleNames[t.module], t.name);
        // Past the end of a vector the expected text is "", so stray text in an unused row fails.
        for (std::size_t r = 0; r < MaxRows; ++r) {
            EXPECT_EQ(InputNames[t.module][r], r < t.inputs.size() ? t.inputs[r] : "") << "input row " << r;
            EXPECT_EQ(OutputNames[t.module][r], r < t.outputs.size() ? t.outputs[r] : "") << "output row " << r;
        }
    }
    // Slots from ModuleCount up to MaxModules must stay blank: an empty name and no filled input
    // or output row.
    for (int m = ModuleCount; m < MaxModules; ++m) {
        EXPECT_TRUE(ModuleNames[m].empty());
        EXPECT_EQ(CountFilled(InputNames[m]), 0);
        EXPECT_EQ(CountFilled(OutputNames[m]), 0);
    }
}

// Per the checks below, module_01 feeds module 0: message01 gives its name and message02 its input
// row 0. An empty message05 leaves the English output row 0 in place, and module_17 feeds module
// 16.
TEST_F(Core, TextsComeFromTheMessagesWithEnglishFallback) {
    translator::SetCatalogue({{"module_01.message01", "T-tag"},
                              {"module_01.message02", "Ube|V|bemeneti fesz\xC3\xBClts\xC3\xA9g"},
                              {"module_01.message05", ""},  // empty: English stays
                              {"module_17.message05", "RAB|\xCE\xA9|delta"}});
    // The names are read from the catalogue during loading, so both calls run again to pick up the
    // new texts.
    InitializeModules();
    LoadModuleNames();
    EXPECT_EQ(ModuleNames[0], "T-tag");
    EXPECT_EQ(InputNames[0][0], "Ube|V|bemeneti fesz\xC3\xBClts\xC3\xA9g");
    // Only row 0 was replaced; row 1 keeps its English text because no message for it was given.
    EXPECT_EQ(InputNames[0][1], "Uout|V|output voltage");
    EXPECT_EQ(OutputNames[0][0], "R1|\xCE\xA9|resistor");
    EXPECT_EQ(InputNames[16][0], "RAB|\xCE\xA9|delta");     // Delta-Y takes its inputs from 05..07
    EXPECT_EQ(OutputNames[15][0], "RAB|\xCE\xA9|resistor"); // the Y-Delta module is not touched
    // The built-in English name stays at hand whatever the language.
    EXPECT_EQ(EnglishModuleName(0), "T-section attenuator");
    EXPECT_EQ(EnglishModuleName(19), "Shunt resistor from Cu wire");
    EXPECT_EQ(EnglishModuleName(21), "Resistance from standard parts");
    EXPECT_EQ(EnglishModuleName(ModuleCount), "");
    // An empty catalogue plus a reload restores the built-in English texts for the tests that
    // follow in this suite.
    translator::SetCatalogue({});
    InitializeModules();
    LoadModuleNames();
    EXPECT_EQ(ModuleNames[0], "T-section attenuator");
}

// A result given as an exact fraction; `ulps` 0 means the correctly rounded double.
struct Expected {
    // The wanted value is num / den divided once in double; ulps is the allowed distance in units
    // in the last place.
    double num, den;
    int ulps = 0;
};

// One calculation: inputs and expected outputs by row. Output rows past the listed ones must read
// exactly 0.0.
struct Example {
    const char* what;
    std::uint8_t module;
    std::vector<double> inputs;
    std::vector<Expected> outputs;
};

// Measures |a - b| in steps of the double spacing just above |b|. For b = 1 the spacing is 2^-52,
// so a = 1 + 2^-51 is 2 apart. Equal values return 0 before any division, two equal infinities
// included.
double UlpsApart(double a, double b) {
    if (a == b) return 0;
    return std::fabs(a - b) / (std::nextafter(std::fabs(b), INFINITY) - std::fabs(b));
}

TEST_F(Core, ExamplesGiveTheExactResults) {
    // Uin 10, Uout 1, Z 50, shared by the ten attenuator rows.
    const std::vector<double> K10 = {10, 1, 50};
    const std::vector<Example> table = {
        {"T", 0, K10, {{450, 11}, {1000, 99}}},
        {"Pi", 1, K10, {{550, 9}, {495, 2}}},
        {"symmetric T", 2, K10, {{225, 11}, {1000, 99}}},
        {"cross L", 3, K10, {{450, 11}, {550, 9}, {50, 1}}},
        {"bridged T", 4, K10, {{450, 1}, {50, 1}, {50, 9}}},
        {"symmetric bridged T", 5, K10, {{225, 1}, {25, 1}, {50, 9}}},
        {"L (a)", 6, K10, {{450, 1}, {500, 9}}},
        {"symmetric L (a)", 7, K10, {{225, 1}, {500, 9}}},
        {"L (b)", 8, K10, {{45, 1}, {50, 9}}},
        {"symmetric L (b)", 9, K10, {{45, 2}, {50, 9}}},
        {"output above input", 0, {1, 2, 50}, {{-50, 3}, {-200, 3}}},
        {"bridged T with Uin 0", 4, {0, 1, 50}, {{-50, 1}, {50, 1}, {-50, 1}}},
        {"attenuator with Z 0", 1, {10, 1, 0}, {{0, 1}, {0, 1}}},
        {"negative voltages", 6, {-10, -1, 50}, {{450, 1}, {500, 9}}},
        {"series and parallel", 10, {100, 300}, {{400, 1}, {75, 1}}},
        {"parallel with a negative resistor", 10, {-100, 300}, {{200, 1}, {-150, 1}}},
        {"extended range: 1e300 || 1e300", 10, {1e300, 1e300}, {{2e300, 1}, {5e299, 1}}},
        {"voltage divider", 11, {12, 1000, 2000}, {{8, 1}}},
        {"current divider", 12, {1, 100, 300}, {{1, 4}}},
        {"current divider, R1 shorted", 12, {1, 0, 300}, {{0, 1}}},
        {"multiplier", 13, {10, 1, 1000}, {{9000, 1}}},
        {"multiplier, Uin = Uv", 13, {5, 5, 1000}, {{0, 1}}},
        {"multiplier, Uin below Uv", 13, {1, 2, 1000}, {{-500, 1}}},
        {"shunt", 14, {1, 0.25, 3}, {{1, 1}}},
        {"shunt, Iin below Ia", 14, {1, 2, 3}, {{-6, 1}}},
        {"Y-Delta, equal arms", 15, {10, 10, 10}, {{30, 1}, {30, 1}, {30, 1}}},
        {"Y-Delta", 15, {10, 20, 30}, {{110, 3, 4}, {55, 1, 4}, {110, 1, 4}}},
        {"Delta-Y, equal sides", 16, {30, 30, 30}, {{10, 1}, {10, 1}, {10, 1}}},
        {"Delta-Y", 16, {110.0 / 3, 55, 110}, {{10, 1, 4}, {20, 1, 4}, {30, 1, 4}}},
        {"bridge", 17, {100, 200, 50}, {{400, 1}}},
        {"L-section 100/75", 18, {100, 75}, {{4.7712125471966244, 1, 16}, {50, 1, 4}, {150, 1, 4}}},
        {"wire, R = 0", 19, {1000, 0}, {{0.50462650400, 1, 1 << 30}, {0, 1}}},
        {"wire, negative R", 19, {1000, -0.1}, {{0.50462650400, 1, 1 << 30}, {-8, 7, 16}}},
    };
    // Each example overwrites only its listed input rows, calculates, then checks every output
    // row.
    for (const auto& e : table) {
        SCOPED_TRACE(e.what);
        SetInputs(e.module, e.inputs);
        ASSERT_TRUE(CalculateModule(e.module));
        for (std::size_t r = 0; r < MaxRows; ++r) {
            const double got = GetModuleOutput(e.module, static_cast<std::uint8_t>(r));
            if (r >= e.outputs.size()) {
                EXPECT_EQ(got, 0.0) << "unused output row " << r;
                continue;
            }
            // For {110, 3, 4} the wanted value is 110/3 rounded to a double, with 4 ulps allowed.
            // The 1 << 30 tolerance on the wire rows admits the short decimal written for d.
            const double want = e.outputs[r].num / e.outputs[r].den;
            EXPECT_LE(UlpsApart(got, want), e.outputs[r].ulps)
                << "row " << r << ": got " << got << ", want " << want;
        }
    }
}

// The 5e-4 tolerance checks the values as rounded to three decimals. Row 2 is also held to 100
// times the square root of 3 within EXPECT_DOUBLE_EQ's 4 ulps.
TEST_F(Core, RoundedExamples) {
    SetInputs(18, {600, 150});
    ASSERT_TRUE(CalculateModule(18));
    EXPECT_NEAR(GetModuleOutput(18, 0), 11.439, 5e-4);
    EXPECT_NEAR(GetModuleOutput(18, 1), 519.615, 5e-4);
    EXPECT_NEAR(GetModuleOutput(18, 2), 173.205, 5e-4);
    EXPECT_DOUBLE_EQ(GetModuleOutput(18, 2), 100 * std::sqrt(3.0));

    SetInputs(19, {1000, 0.1});
    ASSERT_TRUE(CalculateModule(19));
    EXPECT_NEAR(GetModuleOutput(19, 0), 0.5046265, 5e-8);
    EXPECT_NEAR(GetModuleOutput(19, 1), 1.1428571, 5e-8);
}

// Inputs for which CalculateModule must return false and zero every output.
struct Failure {
    const char* what;
    std::uint8_t module;
    std::vector<double> inputs;
};

// Every failure sets all the module's outputs to 0.0, after an earlier success too.
TEST_F(Core, FailuresZeroTheOutputs) {
    // big / tiny would be 1e600, past the largest double (about 1.8e308). nearOne is the smallest
    // double above 1.
    constexpr double big = 1e300, tiny = 1e-300;
    const double nearOne = 1 + std::numeric_limits<double>::epsilon();
    std::vector<Failure> table;
    for (std::uint8_t m = 0; m < 10; ++m) {
        table.push_back({"Uout = 0", m, {10, 0, 50}});
        table.push_back({"Uin = Uout = 0", m, {0, 0, 50}});
        table.push_back({"Uin = Uout", m, {3, 3, 50}});
        table.push_back({"K too large for a double", m, {big, tiny, 50}});
    }
    // These two cases are listed only for the named attenuators; the others are not expected to
    // fail on them.
    for (std::uint8_t m : {0, 2, 3}) table.push_back({"Uin = -Uout", m, {-4, 4, 50}});
    for (std::uint8_t m : {1, 8, 9}) table.push_back({"Uin = 0", m, {0, 4, 50}});
    table.insert(table.end(), {
        {"last output overflows when stored", 4, {nearOne, 1, big}},
        {"output overflows", 3, {10, 1, 1.7e308}},
        {"R1 + R2 = 0", 10, {100, -100}},
        {"R1 = R2 = 0", 10, {0, 0}},
        {"Rs too large for a double", 10, {1e308, 1e308}},
        {"divider R1 + R2 = 0", 11, {12, 100, -100}},
        {"current divider R2 = 0", 12, {1, 100, 0}},
        {"current divider R1 + R2 = 0", 12, {1, 100, -100}},
        {"multiplier Uv = 0", 13, {10, 0, 1000}},
        {"shunt Iin = Ia", 14, {1, 1, 3}},
        {"Y-Delta RA = 0", 15, {0, 20, 30}},
        {"Y-Delta RB = 0", 15, {10, 0, 30}},
        {"Y-Delta RC = 0", 15, {10, 20, 0}},
        {"Delta-Y all 0", 16, {0, 0, 0}},
        {"Delta-Y S = 0", 16, {10, -20, 10}},
        {"bridge R3 = 0", 17, {100, 200, 0}},
        {"L-section Z1 = Z2", 18, {100, 100}},
        {"L-section Z2 = 0", 18, {100, 0}},
        {"L-section Z2 < 0", 18, {100, -50}},
        {"wire Ir = 0 (l would come out 0)", 19, {0, 0.1}},
        {"wire Ir < 0", 19, {-5, 0.1}},
        {"NaN input", 17, {std::nan(""), 1, 1}},
        {"infinite input", 10, {INFINITY, 1}},
    });
    // A known-good input set indexed by module number, so it needs one entry for each of 0 to 19
    // in order. Each must have as many rows as the failing inputs for that module, since SetInputs
    // leaves extra rows standing.
    const std::vector<std::vector<double>> good = {
        {10, 1, 50}, {10, 1, 50}, {10, 1, 50}, {10, 1, 50}, {10, 1, 50}, {10, 1, 50}, {10, 1, 50},
        {10, 1, 50}, {10, 1, 50}, {10, 1, 50}, {100, 300}, {12, 1000, 2000}, {1, 100, 300},
        {10, 1, 1000}, {1, 0.25, 3}, {10, 20, 30}, {30, 30, 30}, {100, 200, 50}, {600, 150}, {1000, 0.1}};
    // Each case first succeeds and yields a nonzero row 0, then fails. This shows the failure
    // cleared outputs a success had set, rather than finding them zero already.
    for (const auto& f : table) {
        SCOPED_TRACE(std::string(f.what) + " in module " + std::to_string(f.module));
        SetInputs(f.module, good[f.module]);
        ASSERT_TRUE(CalculateModule(f.module));
        ASSERT_NE(GetModuleOutput(f.module, 0), 0.0);
        SetInputs(f.module, f.inputs);
        EXPECT_FALSE(CalculateModule(f.module));
        EXPECT_EQ(Outputs(f.module), std::vector<double>(MaxRows, 0.0));
    }
}

// Only row 1 is replaced after the failure. 100 + 300 = 400 in series and 100·300/400 = 75 in
// parallel, which shows row 0 survived.
TEST_F(Core, FailureKeepsTheInputs) {
    SetInputs(10, {100, -100});
    EXPECT_FALSE(CalculateModule(10));
    SetModuleInput(10, 1, 300);  // R1 = 100 is still held
    ASSERT_TRUE(CalculateModule(10));
    EXPECT_EQ(GetModuleOutput(10, 0), 400);
    EXPECT_EQ(GetModuleOutput(10, 1), 75);
}

// With Z1 = 75 below Z2 = 100 the module refuses before calculating: CalculateModule fails but the
// earlier 600/150 outputs stay, unlike the failures above, which zero them.
TEST_F(Core, LSectionRefusesZ1BelowZ2AndKeepsItsOutputs) {
    SetInputs(18, {600, 150});
    ASSERT_TRUE(CalculateModule(18));
    const auto before = Outputs(18);
    SetInputs(18, {75, 100});
    EXPECT_TRUE(ModuleRefusesInputs(18));
    EXPECT_FALSE(CalculateModule(18));
    EXPECT_EQ(Outputs(18), before);
    // After a faulting calculation the refusal leaves the zeros standing.
    SetInputs(18, {100, 100});
    EXPECT_FALSE(ModuleRefusesInputs(18));  // calculated, and failed
    EXPECT_FALSE(CalculateModule(18));
    SetInputs(18, {75, 100});
    EXPECT_FALSE(CalculateModule(18));
    EXPECT_EQ(Outputs(18), std::vector<double>(MaxRows, 0.0));
}

// The bridge's inputs are set before the divider is calculated. Every other module then runs on
// whatever inputs earlier tests left, many of them failing, and the bridge's stored inputs and
// output must come through unchanged.
TEST_F(Core, ModulesKeepTheirOwnState) {
    SetInputs(17, {100, 200, 50});
    SetInputs(11, {12, 1000, 2000});
    ASSERT_TRUE(CalculateModule(11));
    ASSERT_TRUE(CalculateModule(17));
    // Calculating other modules neither uses nor changes the bridge's inputs.
    for (std::uint8_t m = 0; m < ModuleCount; ++m)
        if (m != 17) CalculateModule(m);
    EXPECT_EQ(GetModuleOutput(17, 0), 400);
    ASSERT_TRUE(CalculateModule(17));
    EXPECT_EQ(GetModuleOutput(17, 0), 400);
    EXPECT_EQ(GetModuleOutput(11, 0), 8);
}

TEST_F(Core, RowsAndModulesOutsideTheModules) {
    SetInputs(17, {100, 200, 50});
    ASSERT_TRUE(CalculateModule(17));
    EXPECT_FALSE(ModuleRefusesInputs(17));  // only the converter and the two from a target have a test of their own
    EXPECT_FALSE(ModuleRefusesInputs(ModuleCount));
    // A value in an unused input row is stored and ignored.
    SetModuleInput(17, 5, 1e9);
    ASSERT_TRUE(CalculateModule(17));
    EXPECT_EQ(GetModuleOutput(17, 0), 400);
    EXPECT_EQ(GetModuleOutput(17, 1), 0.0);
    // Rows beyond 7 and module numbers beyond 19 touch nothing.
    for (std::uint8_t row : {8, 9, 200, 255}) SetModuleInput(17, row, -1);
    // The loop stops at 255, so the uint8_t cast never wraps. For each such number a write, a
    // calculation and a read all leave nothing behind.
    for (int m = ModuleCount; m <= 255; ++m) {
        SetModuleInput(static_cast<std::uint8_t>(m), 2, 0);
        EXPECT_FALSE(CalculateModule(static_cast<std::uint8_t>(m)));
        EXPECT_EQ(GetModuleOutput(static_cast<std::uint8_t>(m), 0), 0.0);
    }
    // Output row 8 reads 0.0, and the bridge still gives 400, so the -1 written to rows 8 and up
    // altered no stored input.
    EXPECT_EQ(GetModuleOutput(17, 8), 0.0);
    ASSERT_TRUE(CalculateModule(17));
    EXPECT_EQ(GetModuleOutput(17, 0), 400);
}
