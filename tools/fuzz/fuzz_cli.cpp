// The command line on any argument vector: the input's bytes split at NUL
// are the arguments after the program's name. They go through the readers
// that main and --calc use (commandline.h, calcarguments.h) without
// calculating. Either the arguments are taken, and what they ask for keeps
// the limits the options document, or the usage error is one line that
// names what is wrong; an unknown option's nearest known one is a real
// option of that place.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/calcarguments.h"
#include "app/commandline.h"
#include "modules/modulelist.h"

namespace {

void Check(bool ok, const char* what, std::string_view detail = {}) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s [%.*s]\n", what, static_cast<int>(detail.size()), detail.data());
        std::abort();
    }
}

// A usage error: one line, naming something; an unknown option's
// suggestion (after the option as typed, which may hold anything) is a
// known option.
void CheckUsage(const std::string& line) {
    Check(!line.empty() && line.find('\n') == std::string::npos, "a usage error is one line", line);
    const std::string_view mean = "; did you mean ";
    if (line.starts_with("unknown option ") && line.back() == '?') {
        const auto at = line.rfind(mean);
        Check(at != std::string::npos, "a suggestion", line);
        const std::string nearest = line.substr(at + mean.size(), line.size() - at - mean.size() - 1);
        Check(commandline::Find(nearest) != nullptr, "the nearest option is an option", line);
    }
}

const numbers::Notation English{".", ","};
const numbers::Notation German{",", "."};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool initialized = [] {
        modulelist::InitializeModules();
        modulelist::LoadModuleNames();
        return true;
    }();
    (void)initialized;
    if (size == 0) return 0;
    // The first byte chooses the locale's notation; the rest are the arguments.
    const numbers::Notation& notation = data[0] & 1 ? German : English;
    std::vector<std::string> arguments{"vondrellex"};
    std::string current;
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == 0) {
            arguments.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    arguments.push_back(current);
    if (arguments.size() > 64) return 0;
    std::vector<const char*> argv;
    for (const std::string& a : arguments) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(arguments.size());

    const int position = commandline::CalcPosition(argc, argv.data());
    if (position == 0) {
        const std::string_view first = argv[1];
        if (first == "-h" || first == "--help" || first == "-v" || first == "--version") return 0;
        if (const auto usage = commandline::WindowUsageError(argc, argv.data())) CheckUsage(*usage);
        return 0;
    }
    Check(position < argc && (arguments[position] == "--calc" || arguments[position] == "--list"), "--calc found");
    if (arguments[position] == "--list") return 0;
    try {
        const calcarguments::Request request = calcarguments::Read(argc, argv.data(), position, notation);
        using calcarguments::Output;
        Check(request.circuit != nullptr, "a module");
        Check(!request.percent || (*request.percent > 0 && *request.percent < 100), "tolerance within (0, 100)");
        Check(!request.target || (*request.target >= 0 && *request.target < 100), "target within [0, 100)");
        Check(!request.maxParts || *request.maxParts == 1 || *request.maxParts == 2, "1 or 2 parts");
        Check(!(request.maxParts || request.target) || request.series.has_value(), "parts imply a series");
        Check(request.output != Output::Bom || request.series.has_value(), "--bom needs a series");
        Check(request.output != Output::Pdf || !request.pdfPath.empty(), "--pdf needs a file");
        for (const double value : request.inputs.values) Check(std::isfinite(value), "inputs are finite");
    } catch (const calcarguments::Usage& usage) {
        CheckUsage(usage.message);
    }
    return 0;
}
