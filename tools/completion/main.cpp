// vondrellex_completion TEMPLATE OUTPUT LANGUAGE...
// Writes the bash completion of vondrellex: TEMPLATE with its line
// "@COMPLETION_TABLES@" replaced by the tables that the completion offers,
// taken from the calculation core itself: the English name and the input
// symbols of every module, and the names of the standard series; and the
// language codes given (those with a catalogue, and en). So the completion
// never lists a module, symbol or series that the program does not know.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "common/descriptor.h"
#include "modules/eseries.h"
#include "modules/modulelist.h"

namespace {

// A bash word in single quotes.
std::string Quoted(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string Tables(int languageCount, char** languages) {
    // No catalogue is loaded: the English texts.
    modulelist::InitializeModules();
    modulelist::LoadModuleNames();
    std::ostringstream out;
    out << "# Module m (1..20) is entry m-1: its English name and its input symbols.\n"
        << "_vondrellex_module_names=(\n";
    for (std::uint8_t m = 0; m < modulelist::ModuleCount; ++m)
        out << "  " << Quoted(modulelist::EnglishModuleName(m)) << "\n";
    out << ")\n_vondrellex_module_inputs=(\n";
    for (std::uint8_t m = 0; m < modulelist::ModuleCount; ++m) {
        std::string symbols;
        for (const std::string& d : modulelist::InputNames[m])
            if (!d.empty()) symbols.append(symbols.empty() ? "" : " ").append(descriptor::DescriptorField(d, 1));
        out << "  " << Quoted(symbols) << "\n";
    }
    out << ")\n_vondrellex_series=(";
    for (const eseries::Series s : eseries::AllSeries) out << " " << eseries::Name(s);
    out << " )\n_vondrellex_languages=(";
    for (int i = 0; i < languageCount; ++i) out << " " << Quoted(languages[i]);
    out << " )\n";
    modulelist::FinalizeModules();
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: vondrellex_completion TEMPLATE OUTPUT LANGUAGE...\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "vondrellex_completion: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream text;
    bool replaced = false;
    for (std::string line; std::getline(in, line);) {
        if (line == "@COMPLETION_TABLES@") {
            text << Tables(argc - 3, argv + 3);
            replaced = true;
        } else {
            text << line << "\n";
        }
    }
    if (!replaced) {
        std::cerr << "vondrellex_completion: no @COMPLETION_TABLES@ line in " << argv[1] << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << text.str();
    out.close();
    if (!out) {
        std::cerr << "vondrellex_completion: cannot write " << argv[2] << "\n";
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
