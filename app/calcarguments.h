#pragma once
// The arguments of vondrellex --calc MODULE [SYMBOL=VALUE ...] [options]
// read into what they ask for, without calculating: the module, every input
// row read as the window reads its cells, the tolerance, the standard
// parts and the output. The one reader of the command line of --calc
// (calccommand.h runs it; tools/fuzz/fuzz_cli.cpp feeds it any arguments).

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calculation/calculation.h"
#include "common/numbers.h"
#include "modules/circuits.h"
#include "modules/eseries.h"
#include "modules/modulelist.h"

namespace calcarguments {

// A usage error: the one line that names the culprit.
struct Usage {
    std::string message;
};

// What is written: one of these, to standard output but for the PDF.
enum class Output { Text, Json, Spice, Bom, Pdf };

// What the arguments after MODULE ask for.
struct Request {
    const circuits::Record* circuit = circuits::Registry.front();
    calculation::Reading inputs;  // every row read, with a refusal found in reading
    std::array<bool, modulelist::MaxRows> given{};
    // The text of each row given, and its argument for a message; read as
    // the window reads its cells once all are given (a loss below Uin, a
    // power into Z, whatever the order).
    std::vector<std::string> texts;
    std::array<std::string, modulelist::MaxRows> arguments;
    std::optional<double> percent;
    std::optional<double> target;  // in percent
    std::optional<eseries::Series> series;  // standard parts asked for
    std::optional<int> maxParts;
    std::optional<double> tcr;           // ppm/K
    std::optional<std::pair<double, double>> temperatures;  // °C, the lowest and the highest
    Output output = Output::Text;
    std::string pdfPath;  // with Output::Pdf; "-" for standard output
};

// Reads the arguments after "--calc" at `position` of argv (argv as main
// receives it) in `notation`; throws Usage for anything it cannot take. The
// modules' texts must be loaded (modulelist::InitializeModules).
Request Read(int argc, const char* const* argv, int position, const numbers::Notation& notation);

}  // namespace calcarguments
