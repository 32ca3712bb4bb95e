// Every output of every circuit's example, in every format and language:
// numbers in the program's own notation (no exponent after E, no INF, no
// NaN; the JSON's numbers stay exact but are never INF or NaN), and no
// English where the language of the run has its own words.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "calculation/calculation.h"
#include "calculation/writers.h"
#include "common/report.h"
#include "messages/translator.h"
#include "modules/circuits.h"
#include "modules/modulelist.h"

namespace {

using calculation::Result;

struct Format {
    const char* name;
    bool exact;  // JSON: numbers as the shortest text that reads back, exponent and all
    std::string (*write)(const Result&);
};

std::string Text(const Result& r) {
    std::ostringstream out;
    calculation::WriteText(r, ".", out);
    return out.str();
}
std::string Json(const Result& r) {
    std::ostringstream out;
    calculation::WriteJson(r, out);
    return out.str();
}
std::string Report(const Result& r) {
    return report::Text(calculation::Report(r, {}, {}, ",", "Quorvandelistrand"));
}
std::string Spice(const Result& r) {
    std::ostringstream out;
    calculation::WriteSpice(r, out);
    return out.str();
}
std::string Bom(const Result& r) {
    std::ostringstream out;
    calculation::WriteBom(r, ",", out);
    return out.str();
}

// The text output is also what the PDF report lays out.
const Format Formats[] = {{"text", false, Text}, {"json", true, Json},  {"report", false, Report},
                          {"spice", false, Spice}, {"bom", false, Bom}};

const std::regex NotANumber(R"(\b(INF|inf|Infinity|NaN|nan)\b)");
const std::regex Exponent(R"([0-9][eE][-+]?[0-9])");
// What leaked in English into other languages' texts.
const std::regex English(R"(attenuation|\(module )");

}  // namespace

TEST(Outputs, EveryFormatAndLanguageWritesTheProgramsNotation) {
    for (const std::string language : {"en", "hu", "de"}) {
        translator::SetCatalogue({});
        if (language != "en") ASSERT_FALSE(translator::LoadLanguage(VONDRELLEX_BINARY_DIR, language).empty()) << language;
        modulelist::InitializeModules();
        modulelist::LoadModuleNames();
        for (const circuits::Record* record : circuits::Registry) {
            calculation::Options options;
            options.percent = 1;
            options.standard = realisation::Options(eseries::Series::E24, 2);
            const Result result = calculation::Of(calculation::Calculation(*record, record->example, options));
            ASSERT_TRUE(result.ok) << record->id;
            for (const Format& format : Formats) {
                const std::string out = format.write(result);
                const std::string where = language + " " + std::string(record->id) + " " + format.name + ":\n" + out;
                EXPECT_FALSE(std::regex_search(out, NotANumber)) << where;
                if (!format.exact) EXPECT_FALSE(std::regex_search(out, Exponent)) << where;
                if (language != "en" && (format.write == Text || format.write == Report))
                    EXPECT_FALSE(std::regex_search(out, English)) << where;
            }
        }
        modulelist::FinalizeModules();
    }
    translator::SetCatalogue({});
}
