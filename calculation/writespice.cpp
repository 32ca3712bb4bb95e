/*
 * Turns a calculation's result into a SPICE deck that a simulator runs in batch mode. SpiceValue
 * writes each element value with a suffix, built from the shortest digits that read back to the
 * same double. WriteSpice writes a title line and comment lines with the inputs, the outputs and
 * how the values were chosen. Then come the source branch that the wiring's drive selects, an
 * optional zero-volt sense source, the network's resistors, the load, and a control block that
 * prints the operating point. The helpers format values in comments with "." as the separator,
 * build voltage expressions for the print line, and tell whether a node appears anywhere in the
 * wiring.
 */
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "calculation/network.h"
#include "calculation/writers.h"
#include "common/numbers.h"
#include "common/partstext.h"
#include "modules/circuits.h"
#include "modules/eseries.h"
#include "modules/modulelist.h"

namespace calculation {

namespace {

// A value in the comments: the shown form with its unit ("100 µA").
std::string Shown(double value, std::string_view unit) {
    // The separator is always ".", so the comments of a deck read the same whatever the locale of
    // the run.
    return numbers::FormatQuantity(value, unit, ".", numbers::Digits::Shown);
}

// "v(in)" for a node against ground, "v(in,in_n)" between two nodes.
std::string Across(std::string_view plus, std::string_view minus) {
    // Node "0" is SPICE's ground, so a minus terminal at ground is dropped: Across("out", "0")
    // gives "v(out)". WriteSpice compares these strings as text so that it never prints the same
    // voltage twice.
    return "v(" + std::string(plus) + (minus == "0" ? "" : "," + std::string(minus)) + ")";
}

// Joins the quantities as "symbol = value unit", separated by ", ", for example "R1 = 4.7 kΩ, U =
// 5 V". An empty list gives an empty text.
std::string Listed(const std::vector<Quantity>& quantities) {
    std::string text;
    for (const Quantity& q : quantities)
        text.append(text.empty() ? "" : ", ").append(q.symbol + " = " + Shown(q.value, q.unit));
    return text;
}

// True when any of the first `count` resistors, the source, or a present load touches the node.
// WriteSpice uses it to decide whether ground needs a reference source and whether v(out) is worth
// printing.
bool NodeUsed(const netlist::Netlist& wiring, std::string_view node) {
    for (int p = 0; p < wiring.count; ++p)
        if (wiring.resistors[p].from == node || wiring.resistors[p].to == node) return true;
    return wiring.source.plus == node || wiring.source.minus == node ||
           (wiring.load.Present() && (wiring.load.plus == node || wiring.load.minus == node));
}

}  // namespace

std::string SpiceValue(double value) {
    // NaN is the only value unequal to itself and becomes "0". Infinities are clamped to ±1e308,
    // so the deck still parses.
    if (!std::isfinite(value)) return value != value ? "0" : (value > 0 ? "1e308" : "-1e308");
    if (value == 0) return "0";
    // The shortest digits that read back to the same double, moved past the
    // point by the suffix's power: exact, whatever the suffix.
    char buffer[64];
    // Formats the magnitude in scientific form with no precision given, which yields the shortest
    // round-tripping digits: 4700 gives "4.7e+03". The sign is restored at the end.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string text(buffer, error == std::errc() ? end : buffer);
    const auto e = text.find('e');
    std::string digits;
    // Collects the digits without the point: "4.7e+03" gives "47".
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    int exponent = 0;
    // Skips a '+' after the 'e' because from_chars does not accept a leading plus; a '-' stays, so
    // negative exponents parse.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    struct Suffix {
        int power;
        std::string_view name;
    };
    static constexpr std::array<Suffix, 10> Suffixes = {{{12, "t"}, {9, "g"}, {6, "meg"}, {3, "k"}, {0, ""},
                                                          {-3, "m"}, {-6, "u"}, {-9, "n"}, {-12, "p"}, {-15, "f"}}};
    // Values below 1e-15 keep this fallback, the smallest suffix "f", and get zeros after the
    // point.
    const Suffix* suffix = &Suffixes.back();
    // The suffixes run from the largest power down, so the first whose power does not exceed the
    // exponent is the largest that fits: exponent 4 picks "k", exponent -1 picks "m".
    for (const Suffix& s : Suffixes)
        if (exponent >= s.power) {
            suffix = &s;
            break;
        }
    // With 4700, the digits are "47", the exponent is 3 and "k" has power 3, so whole is 1 and the
    // result is "4.7k". With 100e-6, the digits are "1", the exponent is -4 and "u" has power -6,
    // so whole is 3 and the result is "100u".
    const int whole = exponent - suffix->power + 1;  // digits before the point
    const int count = static_cast<int>(digits.size());
    std::string number;
    // Only the fallback reaches this branch: 1e-17 has exponent -17 and whole -1, giving "0.01f".
    if (whole <= 0)
        number = "0." + std::string(static_cast<std::size_t>(-whole), '0') + digits;
    else if (whole >= count)
        number = digits + std::string(static_cast<std::size_t>(whole - count), '0');
    else
        number = digits.substr(0, static_cast<std::size_t>(whole)) + "." + digits.substr(static_cast<std::size_t>(whole));
    return (value < 0 ? "-" : "") + number + std::string(suffix->name);
}

bool WriteSpice(const Result& result, std::ostream& out) {
    const circuits::Record* record = result.circuit;
    const Network network = NetworkOf(result);
    // Returns before anything is written, so a failed calculation leaves the stream untouched.
    if (!record || network.elements.empty()) return false;
    const netlist::Netlist& wiring = record->wiring;
    const netlist::Source& source = wiring.source;
    // at() throws std::out_of_range for a wiring row outside the inputs, rather than reading past
    // the vector.
    const auto input = [&result](int row) { return result.inputs.at(static_cast<std::size_t>(row)); };

    // A SPICE deck's first line is its title and is never read as an element, so this line needs
    // no '*'.
    out << record->unit->EnglishName() << " (module " << UnitNumber(*record)
        << "), sized by vondrellex\n";
    out << "* Inputs: " << Listed(result.inputs) << '\n';
    out << "* Outputs: " << Listed(result.outputs) << '\n';
    if (network.standard) {
        const realisation::Options& options = result.parts->options;
        out << "* Values: " << (result.partsTyped ? "parts typed by the user" : "standard parts") << " of "
            << eseries::Name(options.series) << ", " << (options.maxParts > 1 ? "1 or 2" : "1") << " per resistor";
        out << ", tolerance " << numbers::FormatValue(options.TolerancePercent()) << " %";  // the one the search assumed
        out << "; worst deviation of the figures "
            << numbers::PercentText(static_cast<double>(result.parts->worst), false) << "\n";
    } else {
        out << "* Values: ideal, as calculated\n";
    }

    // VREG sets node "ref" at the reference above the source's minus terminal. EAMP drives the
    // output by the gain times v(ref) minus v(sense), so the operating point settles with the
    // sense node at the reference.
    if (source.drive == netlist::Drive::Regulator) {
        // An ideal error amplifier: a controlled source of high gain drives
        // the output until the feedback node stands at the reference.
        const Quantity& reference = input(source.value);
        out << "* the regulator: an ideal error amplifier holds " << source.sense << " at " << reference.symbol
            << " = " << Shown(reference.value, reference.unit) << '\n';
        out << "VREG ref " << source.minus << " DC " << SpiceValue(InBaseUnit(reference.value, reference.unit)) << '\n';
        out << "EAMP " << source.plus << ' ' << source.minus << " ref " << source.sense << " 1g\n";
        // A negative pin index means the circuit draws no pin current, so IPIN is left out.
        if (source.pin >= 0) {
            const Quantity& pin = input(source.pin);
            out << "* " << pin.symbol << " = " << Shown(pin.value, pin.unit) << " into the pin at "
                << source.sense << '\n';
            out << "IPIN " << source.sense << ' ' << source.minus << " DC " << SpiceValue(InBaseUnit(pin.value, pin.unit))
                << '\n';
        }
    } else if (source.drive != netlist::Drive::None) {
        const bool voltage = source.drive == netlist::Drive::Voltage;
        // Without a value input the source stays at 1 in its base unit, which matches the note
        // that the figures are ratios.
        double value = 1;
        if (source.value >= 0) {
            const Quantity& q = input(source.value);
            value = InBaseUnit(q.value, q.unit);
            out << "* " << (voltage ? "VIN" : "IIN") << ": " << q.symbol << " = " << Shown(q.value, q.unit)
                << (voltage ? "" : ", into " + std::string(source.plus)) << '\n';
        } else {
            out << "* VIN: 1 V; the figures are ratios or read at 1 V\n";
        }
        // The source resistance appears only as a comment; no element is written for it.
        if (source.resistance >= 0)
            out << "* the figures assume the source's resistance " << input(source.resistance).symbol << " = "
                << Shown(input(source.resistance).value, input(source.resistance).unit) << ", not in this deck\n";
        if (voltage)
            out << "VIN " << source.plus << ' ' << source.minus << " DC " << SpiceValue(value) << '\n';
        else  // a current source drives from its first node to its second through itself
            out << "IIN " << source.minus << ' ' << source.plus << " DC " << SpiceValue(value) << '\n';
        // SPICE needs every node to reach ground. When nothing in the wiring touches node 0, VREF
        // ties the source's minus terminal to it at 0 V.
        if (!NodeUsed(wiring, "0")) {
            out << "* the only path to ground: remove when the circuit is grounded elsewhere\n";
            out << "VREF " << source.minus << " 0 DC 0\n";
        }
    } else {
        out << "* a network between its terminals: no source\n";
    }

    // A zero-volt source in the branch lets i(vsense) report that branch's current, which the
    // named output stands for.
    if (wiring.sense.Present()) {
        const Quantity& q = result.outputs.at(static_cast<std::size_t>(wiring.sense.output));
        out << "* VSENSE: 0 V in the branch of " << q.symbol << "; i(vsense) is " << q.symbol << '\n';
        out << "VSENSE " << wiring.sense.plus << ' ' << wiring.sense.minus << " DC 0\n";
    }
    for (const Element& e : network.elements) out << e.name << ' ' << e.from << ' ' << e.to << ' ' << SpiceValue(e.ohms) << '\n';
    if (wiring.load.Present()) {
        const Quantity& q = input(wiring.load.resistance);
        out << "* RLOAD: " << q.symbol << " = " << Shown(q.value, q.unit) << "\n";
        out << "RLOAD " << wiring.load.plus << ' ' << wiring.load.minus << ' ' << SpiceValue(InBaseUnit(q.value, q.unit)) << '\n';
    }

    out << ".control\n";
    // Without a drive there is no operating point worth solving, so the block only prints a
    // message.
    if (source.drive == netlist::Drive::None) {
        out << "echo \"a network between its terminals: nothing to simulate\"\n";
    } else {
        // The print line holds the source's voltage, then the load's voltage or v(out), then
        // i(vin) for a voltage source or the sense voltage for a regulator.
        std::string print = "print " + Across(source.plus, source.minus);
        // The load's voltage is added only when it differs from the source's. A load on the source
        // terminals would otherwise print the same expression twice.
        if (wiring.load.Present() && Across(wiring.load.plus, wiring.load.minus) != Across(source.plus, source.minus))
            print += " " + Across(wiring.load.plus, wiring.load.minus);
        else if (!wiring.load.Present() && source.plus != "out" && NodeUsed(wiring, "out"))
            print += " v(out)";
        if (source.drive == netlist::Drive::Voltage) print += " i(vin)";
        if (source.drive == netlist::Drive::Regulator) print += " " + Across(source.sense, source.minus);
        // The voltages that the figures read, and the current the sense reads.
        const circuitmodel::Model& model = record->model;
        for (int f = 0; f < model.figureCount; ++f) {
            const netlist::Probe& probe = model.figures[f].probe;
            const std::string across = Across(probe.plus, probe.minus);
            // Padding both ends with spaces makes the search match whole words only: " v(out) " is
            // not found inside " v(out,x) ".
            if (probe.kind == netlist::ProbeKind::NodeVoltage && (print + " ").find(" " + across + " ") == std::string::npos)
                print += " " + across;
        }
        if (wiring.sense.Present()) print += " i(vsense)";
        // numdgt raises the digits ngspice prints; op then solves the DC operating point that the
        // print line reads.
        out << "set numdgt=12\nop\n" << print << '\n';
    }
    // Written in every case, including without a drive: quit ends the batch run, .endc closes the
    // control block and .end the deck.
    out << "quit 0\n.endc\n.end\n";
    return true;
}

}  // namespace calculation
