// vondrellex_completion TEMPLATE OUTPUT LANGUAGE...
// vondrellex_completion --man TEMPLATE OUTPUT
// Writes the bash completion of vondrellex: TEMPLATE with its line
// "@COMPLETION_TABLES@" replaced by the tables that the completion offers,
// taken from the calculation core itself: the English name and the input
// symbols of every module, and the names of the standard series; and the
// language codes given (those with a catalogue, and en). So the completion
// never lists a module, symbol or series that the program does not know.
// With --man, the manual page the same way: its line "%CIRCUIT_TABLE%"
// becomes the scdoc table of the circuits (number, English name, inputs),
// and "%LAST_CIRCUIT%" and "%LAST_UNIT%" the last number and unit name.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "common/descriptor.h"
#include "modules/circuits.h"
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

// The input symbols of module m, joined by `separator`.
std::string Symbols(std::uint8_t m, std::string_view separator) {
    std::string symbols;
    for (const std::string& d : modulelist::InputNames[m])
        if (!d.empty()) symbols.append(symbols.empty() ? "" : separator).append(descriptor::DescriptorField(d, 1));
    return symbols;
}

// The manual page's table of the circuits, in scdoc's syntax.
std::string ManTable() {
    modulelist::InitializeModules();
    modulelist::LoadModuleNames();
    std::ostringstream out;
    out << "|[ *Module*\n:< *Name*\n:[ *Inputs*\n";
    for (std::uint8_t m = 0; m < modulelist::ModuleCount; ++m)
        out << "|  " << m + 1 << "\n:  " << modulelist::EnglishModuleName(m) << "\n:  " << Symbols(m, ", ") << "\n";
    modulelist::FinalizeModules();
    return out.str();
}

std::string Replaced(std::string line, std::string_view token, std::string_view by) {
    for (auto at = line.find(token); at != std::string::npos; at = line.find(token, at + by.size()))
        line.replace(at, token.size(), by);
    return line;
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
    for (std::uint8_t m = 0; m < modulelist::ModuleCount; ++m) out << "  " << Quoted(Symbols(m, " ")) << "\n";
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
    const bool man = argc == 4 && std::string_view(argv[1]) == "--man";
    if (man) ++argv, --argc;
    if (argc < 3) {
        std::cerr << "usage: vondrellex_completion TEMPLATE OUTPUT LANGUAGE...\n"
                     "       vondrellex_completion --man TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "vondrellex_completion: cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::string_view marker = man ? "%CIRCUIT_TABLE%" : "@COMPLETION_TABLES@";
    const std::string last = std::to_string(modulelist::ModuleCount);
    const std::string lastUnit(circuits::Registry.back()->unit->UnitName());
    std::ostringstream text;
    bool replaced = false;
    for (std::string line; std::getline(in, line);) {
        if (line == marker) {
            text << (man ? ManTable() : Tables(argc - 3, argv + 3));
            replaced = true;
        } else if (man) {
            text << Replaced(Replaced(line, "%LAST_CIRCUIT%", last), "%LAST_UNIT%", lastUnit) << "\n";
        } else {
            text << line << "\n";
        }
    }
    if (!replaced) {
        std::cerr << "vondrellex_completion: no " << marker << " line in " << argv[1] << "\n";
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
