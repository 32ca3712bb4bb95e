#pragma once
// The options of vondrellex, in one table: what --help lists, what the
// window and --calc accept, and the nearest known option for one that is
// misspelt. Standard library only: the whole command line is checked before
// any part of Qt starts, so a usage error needs no display.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace commandline {

inline constexpr int UsageError = 2;

// Where an option may stand.
enum class Place : unsigned char {
    First,   // alone, as the first argument: -h, -v
    Window,  // starting the window: -o
    Any,     // anywhere: the language
    Calc,    // the command that calculates: --calc, --list
    AfterCalc,  // after --calc MODULE
};

enum class Id : unsigned char {
    Help, Version, Offline, Language, Calc, List,
    Tolerance, Series, Parts, Target, Tcr, Temperatures, Json, Spice, Bom, Pdf,
};

struct Option {
    Id id;
    std::string_view name;   // "--tolerance"
    std::string_view alias;  // "-l"; empty for none
    std::string_view value;  // what follows it ("PCT"); empty: it takes none
    Place place;
    std::string_view help;   // one line for --help
};

inline constexpr std::array<Option, 16> Options = {{
    {Id::Help, "--help", "-h", "", Place::First, "this list of the options"},
    {Id::Version, "--version", "-v", "", Place::First, "the version"},
    {Id::Offline, "--offline", "-o", "", Place::Window, "the window without any network access"},
    {Id::Language, "--lang", "-l", "CODE", Place::Any, "language of the texts (hu, de, ...; also --lang=CODE)"},
    {Id::Calc, "--calc", "", "MODULE [SYMBOL=VALUE ...]", Place::Calc,
     "calculate one circuit without a window (the options below go after it)"},
    {Id::List, "--list", "", "", Place::Calc, "the circuits with their numbers and names"},
    {Id::Tolerance, "--tolerance", "", "PCT", Place::AfterCalc, "the spread of the figures with every resistor within \u00b1PCT %"},
    {Id::Series, "--series", "", "NAME", Place::AfterCalc, "standard parts of the series E3, E6, E12, E24, E48, E96 or E192"},
    {Id::Parts, "--parts", "", "1|2", Place::AfterCalc, "one or two standard parts per resistor (E24 unless --series)"},
    {Id::Target, "--target", "", "PCT", Place::AfterCalc, "the worst deviation that is good enough; 0: the smallest"},
    {Id::Tcr, "--tcr", "", "PPM", Place::AfterCalc, "the parts' temperature coefficient in ppm/K: the spread covers the drift"},
    {Id::Temperatures, "--temp", "", "MIN..MAX", Place::AfterCalc, "the operating range in \u00b0C for --tcr (-40..85; 25 \u00b0C alone unless given)"},
    {Id::Json, "--json", "", "", Place::AfterCalc, "the result as one JSON object"},
    {Id::Spice, "--spice", "", "", Place::AfterCalc, "a netlist that ngspice -b runs"},
    {Id::Bom, "--bom", "", "", Place::AfterCalc, "the parts list as CSV (with --series)"},
    {Id::Pdf, "--pdf", "", "FILE", Place::AfterCalc, "the PDF report into FILE (- for standard output)"},
}};

// The option that `name` names ("--lang", "-l", and the language's
// "--LANG"), or nullptr.
const Option* Find(std::string_view name);

// What --help writes: the usage lines and every option with its line.
std::string HelpText();

// The known option nearest to `name` in spelling (letters swapped, left
// out, added or changed), among those that may stand in `place` (AfterCalc
// counts the language too); none where nothing is near enough to be meant.
std::optional<std::string_view> Nearest(std::string_view name, Place place);

// The usage error for an argument that is no option of `place`: "unknown
// option --cacl; did you mean --calc?", or "--json goes after --calc MODULE"
// for a known option in the wrong place.
std::string UnknownOption(std::string_view argument, Place place);

// Where "--calc" (or "--list") stands in argv when the command line asks for
// a calculation (or the list of circuits): as the first argument, or after
// nothing but language pairs ("--lang CODE", "-l CODE", "--LANG CODE",
// "--lang=CODE"). 0 when it does not.
int CalcPosition(int argc, const char* const* argv);

// `line` as one line: a line end or other control character in it (from an
// argument) written as "\n", "\x01", ...
std::string OneLine(std::string_view line);

// The usage error of a command line that starts the window (neither -h,
// -v, --calc nor --list first): none when every argument is -o, a language
// or one of Qt's own options (-platform NAME, -style NAME, -reverse, ...).
std::optional<std::string> WindowUsageError(int argc, const char* const* argv);

}  // namespace commandline
