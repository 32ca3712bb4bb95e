#pragma once
// vondrellex --calc run in-process for the command-line tests: the arguments
// in, status, standard output and standard error out.

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/calccommand.h"

namespace calcrun {

inline const numbers::Notation English{".", ","};
inline const numbers::Notation German{",", "."};

struct Outcome {
    int status;
    std::string out, err;
};

// The program with these arguments (argv[0] is added); LANG and the like
// are unset unless given.
inline Outcome RunArgs(const std::vector<std::string>& args, const numbers::Notation& notation = English,
                       const char* lang = nullptr) {
    std::vector<const char*> argv{"vondrellex"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    const calccommand::Surroundings surroundings{
        VONDRELLEX_BINARY_DIR,
        [lang](const char* name) -> const char* { return std::string_view(name) == "LANG" ? lang : nullptr; },
        notation};
    std::ostringstream out, err;
    const int status = calccommand::Run(static_cast<int>(argv.size()), argv.data(), surroundings, out, err);
    return {status, out.str(), err.str()};
}

// vondrellex --calc ARGS...
inline Outcome Calc(std::vector<std::string> args, const numbers::Notation& notation = English) {
    args.insert(args.begin(), "--calc");
    return RunArgs(args, notation);
}

// The number after `"key": ` following `after` in a JSON text (NaN if none).
inline double JsonNumber(const std::string& json, const std::string& after, const std::string& key) {
    const auto from = json.find(after);
    if (from == std::string::npos) return NAN;
    const auto at = json.find("\"" + key + "\": ", from);
    if (at == std::string::npos) return NAN;
    return std::strtod(json.c_str() + at + key.size() + 4, nullptr);
}

}  // namespace calcrun
