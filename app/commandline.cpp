/*
 * Checks the command line against the one option table before Qt starts. Find resolves a name or
 * an alias. UnknownOption turns a misplaced or unknown argument into a usage message, and falls
 * back to Nearest, which compares the options allowed in a place by Distance and keeps the
 * closest. CalcPosition skips leading language pairs to see whether --calc or --list comes next.
 * WindowUsageError walks every argument of a window run, steps over language pairs and Qt's own
 * options, and passes the first argument it cannot place through OneLine, so control characters
 * cannot break the message.
 */
#include "commandline.h"

#include <algorithm>
#include <vector>

#include "messages/translator.h"

namespace commandline {
namespace {

// Qt's own options, which QApplication takes from the command line of the
// window: those that take a value, then those that take none.
constexpr std::array<std::string_view, 11> QtWithValue = {
    "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry", "-qwindowicon",
    "-qwindowtitle", "-style", "-stylesheet", "-display", "-session"};
constexpr std::array<std::string_view, 5> QtAlone = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};

// Whether an option of `at` may stand in `place`.
bool Allowed(Place at, Place place) {
    // An Any option fits every place. The First place also admits Window and Calc options, so a
    // misspelt -o or --calc at the start still finds its nearest: Allowed(Calc, First) is true,
    // Allowed(AfterCalc, First) false.
    if (at == Place::Any) return true;
    return at == place || (place == Place::First && (at == Place::Window || at == Place::Calc));
}

// The optimal string alignment distance: insertions, deletions, changes and
// swaps of two neighbours, each one step.
std::size_t Distance(std::string_view a, std::string_view b) {
    // d[i][j] is the distance between the first i letters of a and the first j of b; the first row
    // and column count pure deletions and insertions.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            // A swap of two neighbours costs one step from two letters back: "--cacl" against
            // "--calc" is 1, not the 2 of two changes.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

std::string Quoted(std::string_view argument) { return "'" + std::string(argument) + "'"; }

}  // namespace

const Option* Find(std::string_view name) {
    // Only this spelling is folded; every other name is compared case by case.
    if (name == "--LANG") name = "--lang";
    for (const Option& option : Options)
        if (name == option.name || (!option.alias.empty() && name == option.alias)) return &option;
    return nullptr;
}

std::string HelpText() {
    std::string text =
        "Usage: vondrellex [-o | --offline] [--lang CODE]\n"
        "       vondrellex [--lang CODE] --calc MODULE [SYMBOL=VALUE ...] [--tolerance PCT] [--series NAME]\n"
        "                  [--parts 1|2] [--target PCT] [--json | --spice | --bom | --pdf FILE]\n"
        "       vondrellex [--lang CODE] --list\n"
        "       vondrellex -h | --help | -v | --version\n"
        "Options:\n";
    for (const Option& option : Options) {
        std::string names = "  ";
        if (!option.alias.empty()) names.append(option.alias).append(", ");
        names.append(option.name);
        if (!option.value.empty()) names.append(" ").append(option.value);
        // Pads the name column to 36 characters, or adds two spaces after a longer one, so the
        // help lines align: "  -l, --lang CODE" grows from 17 to 36.
        names.resize(std::max<std::size_t>(names.size() + 2, 36), ' ');
        text.append(names).append(option.help).append("\n");
    }
    return text;
}

std::optional<std::string_view> Nearest(std::string_view name, Place place) {
    std::optional<std::string_view> nearest;
    std::size_t best = 0;
    for (const Option& option : Options) {
        if (!Allowed(option.place, place)) continue;
        for (const std::string_view known : {option.name, option.alias}) {
            // Near enough to be meant: one step in a short name, up to a
            // third of a longer one; never a one-letter option.
            const std::size_t steps = Distance(name, known);
            // For --tolerance (11 letters) up to 3 steps count, for --json (6) up to 2. An exact
            // match (0 steps) is not offered, and an empty alias fails the size test.
            if (known.size() < 3 || steps == 0 || steps > std::max<std::size_t>(1, known.size() / 3)) continue;
            // On a tie the first found stays, in table order, name before alias.
            if (!nearest || steps < best) {
                nearest = known;
                best = steps;
            }
        }
    }
    return nearest;
}

std::string UnknownOption(std::string_view argument, Place place) {
    // "--tolerance=5" is judged as --tolerance; without '=' find gives npos and the whole argument
    // is kept.
    const std::string_view name = argument.substr(0, argument.find('='));
    if (const Option* known = Find(name)) {
        // A known option that reaches here stands in the wrong place, so the message says where it
        // belongs; a language option (Any) falls through to the general texts.
        switch (known->place) {
        case Place::First: return std::string(name) + " stands alone, as the first argument";
        case Place::Window: return std::string(name) + " starts the window: it does not go with --calc or --list";
        case Place::Calc: return std::string(name) + " goes first, after the language alone";
        case Place::AfterCalc: return std::string(name) + " goes after --calc MODULE";
        case Place::Any: break;
        }
    }
    // Without a leading '-' it is no option; after --calc MODULE it may have been meant as
    // SYMBOL=VALUE.
    if (argument.empty() || argument[0] != '-')
        return "unexpected argument " + Quoted(argument) +
               (place == Place::AfterCalc ? " (SYMBOL=VALUE or an option)" : " (see --help)");
    std::string message = "unknown option " + std::string(name);
    if (const auto nearest = Nearest(name, place)) return message + "; did you mean " + std::string(*nearest) + "?";
    return message + " (see --help)";
}

std::string OneLine(std::string_view line) {
    std::string text;
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up, such as those of UTF-8 letters, are kept as they are.
        if (byte >= 0x20 && byte != 0x7f) {
            text += c;
        } else if (c == '\n') {
            text += "\\n";
        } else {
            static constexpr char Hex[] = "0123456789abcdef";
            // High and low half of the byte as lower-case hex digits: a tab (0x09) becomes "\x09".
            text.append("\\x").append(1, Hex[byte >> 4]).append(1, Hex[byte & 15]);
        }
    }
    return text;
}

int CalcPosition(int argc, const char* const* argv) {
    int i = 1;
    // Advances two past a language option with its value and one past a "--lang=CODE" argument; a
    // language option as the last argument stops the loop, since it has no value.
    while (i < argc && (!translator::LanguageAssigned(argv[i]).empty() || (i + 1 < argc && translator::IsLanguageOption(argv[i]))))
        i += translator::IsLanguageOption(argv[i]) ? 2 : 1;
    // A command line of nothing but language pairs asks for no command.
    if (i >= argc) return 0;
    const std::string_view argument = argv[i];
    // "vondrellex -l de --calc 3" gives 3.
    return argument == "--calc" || argument == "--list" ? i : 0;
}

std::optional<std::string> WindowUsageError(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // "--lang=CODE" carries its value inside, so it is a single argument.
        if (!translator::LanguageAssigned(argument).empty()) continue;
        const bool qtValue = std::find(QtWithValue.begin(), QtWithValue.end(), argument) != QtWithValue.end();
        if (translator::IsLanguageOption(argument) || qtValue) {
            // A value-taking option as the last argument has nothing to take.
            if (i + 1 >= argc) return OneLine(std::string(argument) + " needs a value");
            // The value is skipped unchecked, so a value beginning with '-' is never judged as an
            // option.
            ++i;
            continue;
        }
        if (std::find(QtAlone.begin(), QtAlone.end(), argument) != QtAlone.end()) continue;
        const Option* option = Find(argument);
        // In the table only -o and --offline have the Window place; any other known option gets
        // its placement message.
        if (option && option->place == Place::Window) continue;
        // Judged as in the First place, so Nearest may also offer -o, --calc and --list.
        return OneLine(UnknownOption(argument, Place::First));
    }
    return std::nullopt;
}

}  // namespace commandline
