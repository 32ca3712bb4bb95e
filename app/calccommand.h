#pragma once
// vondrellex --calc MODULE [SYMBOL=VALUE ...] [--tolerance PCT]
//                  [--series NAME] [--parts 1|2] [--json | --spice | --bom | --pdf FILE]
//
// One calculation from the command line, with no window and no display: the
// module's inputs from SYMBOL=VALUE arguments (a row not given is 0), its
// outputs, and what the circuit built with them does (figures, power and,
// with --tolerance, their spread), as text for a person or as one JSON
// object, or as a netlist for a circuit simulator (--spice), the parts list
// (--bom, CSV; with --series only) or the PDF report (--pdf FILE, the only
// file written, or "-" for standard output; made with a Qt Gui application
// without display). Reads no settings file, uses no network. The options
// and their places are commandline::Options; an unknown one is a usage
// error that names the nearest known option.
//
// With --series (E3 ... E192, the letter in any case) the calculated
// resistors are also built from standard parts of that series, one per
// resistor or with --parts 2 one or two (realisation.h), and the same is
// shown for that network. --parts alone takes E24, the window's series. A
// network that cannot be built is no error: its reason is shown instead.
//
// MODULE is the number --list shows (5 or 05, the number in the unit name),
// the unit name (module_05), or the display name in English or in the language in force,
// in any case. Values are read as the window reads a Value cell, in the
// locale's notation; an attenuator's Uout may be a loss ("20dB"), taken
// below Uin whatever the order of the arguments.
//
// Exit status: 0 calculated; 1 the calculation failed or its inputs were
// refused (the window's message on standard error; JSON still written,
// "ok": false, with that message as "error"), or no parts list or PDF file
// could be made (the file and the system's reason named); 2 a usage error (one
// line on standard error naming the culprit, nothing on standard output).

#include <filesystem>
#include <ostream>

#include "common/numbers.h"
#include "messages/translator.h"

namespace calccommand {

inline constexpr int Calculated = 0, Failed = 1, UsageError = 2;

// Where "--calc" (or "--list") stands in argv (commandline::CalcPosition).
int Position(int argc, const char* const* argv);

// What a calculation takes from the process it runs in.
struct Surroundings {
    std::filesystem::path programFolder;  // where the language catalogues are looked for
    translator::Environment environment;  // LANG and the like, for the language
    numbers::Notation notation;           // how the locale writes numbers
};

// Runs the calculation that argv asks for (argv as main receives it, with
// "--calc" at Position). Loads the language first, so module names and the
// window's messages are in the language of the run. With "--list" there
// instead: one line per circuit, its number and its name ("04  Lattice
// attenuator"), in module-number order; nothing may follow it.
int Run(int argc, const char* const* argv, const Surroundings& surroundings, std::ostream& out, std::ostream& err);

// Run for this process: the program's folder, its environment, the locale's
// notation, standard output and standard error.
int Main(int argc, const char* const* argv);

}  // namespace calccommand
