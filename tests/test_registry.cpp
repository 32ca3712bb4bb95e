// The registry of circuits: every record is complete, and every circuit
// brings the pieces around it that the program shows (its picture, its
// help section in every language, its texts in every catalogue).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "modules/circuits.h"

namespace {

const std::filesystem::path Source = VONDRELLEX_SOURCE_DIR;
const std::filesystem::path Figures = VONDRELLEX_FIGURES_DIR;

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << file;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string UnitOf(int module) {
    char name[32];
    std::snprintf(name, sizeof name, "module_%02d", module + 1);
    return name;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

// The circuit numbered m on the command line is the unit module_NN with
// NN = m; every record has an id of its own, by which it is found.
TEST(Registry, RecordsHaveTheirNumberAndId) {
    ASSERT_GT(circuits::Count, 0);
    for (int m = 0; m < circuits::Count; ++m) {
        const circuits::Record& r = *circuits::Registry[m];
        ASSERT_NE(r.unit, nullptr) << "module " << m;
        EXPECT_EQ(r.unit->UnitName(), UnitOf(m));
        EXPECT_EQ(circuits::IndexOf(r), m);
        EXPECT_FALSE(r.id.empty()) << UnitOf(m);
        EXPECT_EQ(r.id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"), std::string_view::npos) << r.id;
        EXPECT_EQ(circuits::ById(r.id), &r) << r.id << " is not the id of one circuit only";
    }
    EXPECT_EQ(circuits::Find(static_cast<std::uint8_t>(circuits::Count)), nullptr);
    EXPECT_EQ(circuits::ById("no-such-circuit"), nullptr);
}

// The model's rows are the module's own parameters, its parts the netlist's
// resistors, and every row and node it names exists.
TEST(Registry, ModelAndNetlistMatchTheParameters) {
    for (int m = 0; m < circuits::Count; ++m) {
        SCOPED_TRACE(UnitOf(m));
        const circuits::Record& r = *circuits::Registry[m];
        const auto& inputs = r.unit->Inputs();
        const auto& outputs = r.unit->Outputs();
        const circuitmodel::Model& model = r.model;

        for (int k = 0; k < model.rowCount; ++k) {
            const circuitmodel::Row& row = model.rows[k];
            const auto& params = row.place == circuitmodel::Place::Output ? outputs : inputs;
            ASSERT_LT(row.row, params.size()) << "row " << row.symbol;
            EXPECT_EQ(row.symbol, params[row.row].Symbol());
            EXPECT_EQ(params[row.row].Unit(), circuitmodel::Ohm) << "row " << row.symbol;
        }

        ASSERT_EQ(model.partCount, r.wiring.count);
        int previous = 0;
        for (int p = 0; p < r.wiring.count; ++p) {
            const netlist::Resistor& res = r.wiring.resistors[p];
            EXPECT_EQ(model.partRow[p], res.row) << "part " << p;
            EXPECT_LT(res.row, model.rowCount) << "part " << p;
            EXPECT_GE(res.row, previous) << "part " << p << ": the parts of a row follow one another, rows in order";
            previous = res.row;
            EXPECT_FALSE(res.from.empty() || res.to.empty() || res.from == res.to) << "part " << p;
        }
        // Rows the user types are the resistors of the circuit itself.
        for (int k = 0; k < model.rowCount; ++k)
            if (model.rows[k].place == circuitmodel::Place::Input) {
                EXPECT_GE(model.rows[k].count, 1) << "row " << model.rows[k].symbol;
            }

        // The source and the load sit on nodes of the circuit (a meter's return
        // may be the source's), their values are inputs.
        const netlist::Source& source = r.wiring.source;
        auto onCircuit = [&](std::string_view node) {
            for (int p = 0; p < r.wiring.count; ++p)
                if (r.wiring.resistors[p].from == node || r.wiring.resistors[p].to == node) return true;
            const bool driven = source.drive != netlist::Drive::None, loaded = r.wiring.load.Present();
            return (driven && loaded && (node == source.minus || node == source.plus) &&
                    (node == r.wiring.load.minus || node == r.wiring.load.plus));
        };
        if (source.drive != netlist::Drive::None) {
            EXPECT_TRUE(onCircuit(source.plus) && onCircuit(source.minus)) << "source";
            EXPECT_LT(source.value, static_cast<int>(inputs.size()));
            EXPECT_LT(source.resistance, static_cast<int>(inputs.size()));
        }
        if (r.wiring.load.Present()) {
            EXPECT_TRUE(onCircuit(r.wiring.load.plus) && onCircuit(r.wiring.load.minus)) << "load";
            EXPECT_LT(r.wiring.load.resistance, static_cast<int>(inputs.size()));
        }

        bool ended = false;
        for (const circuits::InputRule& rule : r.rules) {
            ended = ended || rule.kind == circuits::InputRule::None;
            if (ended) {
                EXPECT_EQ(rule.kind, circuits::InputRule::None) << "a rule after the end of the list";
                continue;
            }
            EXPECT_LT(rule.row, inputs.size()) << "rule of " << int(rule.row);
            EXPECT_LT(rule.other, inputs.size()) << "rule of " << int(rule.row);
        }
        if (r.loss.row >= 0) {
            EXPECT_LT(r.loss.row, static_cast<int>(inputs.size()));
            EXPECT_LT(r.loss.reference, inputs.size());
            EXPECT_EQ(inputs[r.loss.row].Unit(), inputs[r.loss.reference].Unit())
                << "a loss of one voltage below another";
        }
    }
}

// Standard parts stand only for resistors the module calculates, and they
// are chosen by the figures: a circuit with such resistors has figures with
// a wanted value, a way to compute them, and the checks of its inputs.
TEST(Registry, CalculatedResistorsHaveFigures) {
    for (int m = 0; m < circuits::Count; ++m) {
        SCOPED_TRACE(UnitOf(m));
        const circuits::Record& r = *circuits::Registry[m];
        bool realisable = false;
        for (int k = 0; k < r.model.rowCount; ++k) realisable = realisable || r.model.rows[k].realisable;
        if (!realisable) continue;
        bool wanted = false;
        for (int f = 0; f < r.model.figureCount; ++f) wanted = wanted || r.model.figures[f].wanted;
        EXPECT_TRUE(wanted);
        EXPECT_NE(r.model.wanted, nullptr);
        EXPECT_NE(r.model.measure, nullptr);
        EXPECT_NE(r.rules[0].kind, circuits::InputRule::None);
    }
}

// The example of every record calculates, and gives a network whose figures
// are finite numbers.
TEST(Registry, ExamplesCalculate) {
    for (int m = 0; m < circuits::Count; ++m) {
        SCOPED_TRACE(UnitOf(m));
        const circuits::Record& r = *circuits::Registry[m];
        moduleframe::Values out{};
        ASSERT_TRUE(r.unit->Evaluate(r.example, out));
        const circuitmodel::Circuit c = circuitmodel::Prepare(r, r.example);
        const circuitmodel::Evaluation e = circuitmodel::Evaluate(c, circuitmodel::RowsOf(r.model, r.example, out));
        for (int f = 0; f < e.figureCount; ++f) EXPECT_TRUE(std::isfinite(e.figures[f].achieved)) << e.figures[f].name;
    }
}

TEST(Registry, EveryCircuitHasItsPicture) {
    for (int m = 0; m < circuits::Count; ++m) {
        const auto picture = Figures / (UnitOf(m) + ".png");
        EXPECT_TRUE(std::filesystem::is_regular_file(picture)) << picture;
    }
}

TEST(Registry, EveryCircuitHasAHelpSectionInEveryLanguage) {
    for (const char* language : {"en", "hu", "de"}) {
        const std::string page = Read(Source / "data/help" / (std::string(language) + ".html"));
        for (int m = 0; m < circuits::Count; ++m) {
            const std::string anchor = "id=\"" + std::string(circuits::Registry[m]->id) + "\"";
            EXPECT_TRUE(Contains(page, anchor)) << language << ".html has no " << anchor;
        }
    }
}

// The name and every parameter of every unit, by identifier, in the
// template and in every catalogue.
TEST(Registry, EveryCircuitHasItsTextsInEveryCatalogue) {
    for (const char* file : {"vondrellex.pot", "hu.po", "de.po"}) {
        const std::string catalogue = Read(Source / "data/languages" / file);
        for (int m = 0; m < circuits::Count; ++m) {
            const moduleframe::Module& unit = *circuits::Registry[m]->unit;
            std::vector<std::string_view> numbers{"message01"};
            for (const auto* params : {&unit.Inputs(), &unit.Outputs()})
                for (const moduleframe::Parameter& p : *params) numbers.push_back(p.number);
            for (const std::string_view number : numbers) {
                const std::string context = "msgctxt \"" + UnitOf(m) + "." + std::string(number) + "\"";
                EXPECT_TRUE(Contains(catalogue, context)) << file << " lacks " << context;
            }
        }
    }
}
