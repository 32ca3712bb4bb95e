#include <string>

#include "calculation/jsonwriter.h"
#include "calculation/network.h"
#include "calculation/writers.h"
#include "common/partstext.h"
#include "modules/circuits.h"
#include "modules/eseries.h"
#include "modules/modulelist.h"

namespace calculation {

namespace {

std::string Number(double value) { return JsonWriter::NumberText(value); }

// "v(in)" for a node against ground, "v(in,in_n)" between two nodes.
std::string Across(std::string_view plus, std::string_view minus) {
    return "v(" + std::string(plus) + (minus == "0" ? "" : "," + std::string(minus)) + ")";
}

std::string Listed(const std::vector<Quantity>& quantities) {
    std::string text;
    for (const Quantity& q : quantities)
        text.append(text.empty() ? "" : ", ").append(q.symbol + " = " + Number(q.value) + " " + q.unit);
    return text;
}

bool NodeUsed(const netlist::Netlist& wiring, std::string_view node) {
    for (int p = 0; p < wiring.count; ++p)
        if (wiring.resistors[p].from == node || wiring.resistors[p].to == node) return true;
    return wiring.source.plus == node || wiring.source.minus == node ||
           (wiring.load.Present() && (wiring.load.plus == node || wiring.load.minus == node));
}

}  // namespace

bool WriteSpice(const Result& result, std::ostream& out) {
    const circuits::Record* record = result.circuit;
    const Network network = NetworkOf(result);
    if (!record || network.elements.empty()) return false;
    const netlist::Netlist& wiring = record->wiring;
    const netlist::Source& source = wiring.source;
    const auto input = [&result](int row) { return result.inputs.at(static_cast<std::size_t>(row)); };

    out << record->unit->EnglishName() << " (module " << UnitNumber(*record)
        << "), sized by vondrellex\n";
    out << "* Inputs: " << Listed(result.inputs) << '\n';
    out << "* Outputs: " << Listed(result.outputs) << '\n';
    if (network.standard) {
        const realisation::Options& options = result.parts->options;
        out << "* Values: " << (result.partsTyped ? "parts typed by the user" : "standard parts") << " of "
            << eseries::Name(options.series) << ", " << (options.maxParts > 1 ? "1 or 2" : "1") << " per resistor";
        out << ", tolerance " << Number(options.TolerancePercent()) << " %";  // the one the search assumed
        out << "; worst deviation of the figures " << Number(static_cast<double>(result.parts->worst) * 100) << " %\n";
    } else {
        out << "* Values: ideal, as calculated\n";
    }

    if (source.drive == netlist::Drive::Regulator) {
        // An ideal error amplifier: a controlled source of high gain drives
        // the output until the feedback node stands at the reference.
        const Quantity& reference = input(source.value);
        out << "* the regulator: an ideal error amplifier holds " << source.sense << " at " << reference.symbol
            << " = " << Number(reference.value) << ' ' << reference.unit << '\n';
        out << "VREG ref " << source.minus << " DC " << Number(InBaseUnit(reference.value, reference.unit)) << '\n';
        out << "EAMP " << source.plus << ' ' << source.minus << " ref " << source.sense << " 1e9\n";
        if (source.pin >= 0) {
            const Quantity& pin = input(source.pin);
            out << "* " << pin.symbol << " = " << Number(pin.value) << ' ' << pin.unit << " into the pin at "
                << source.sense << '\n';
            out << "IPIN " << source.sense << ' ' << source.minus << " DC " << Number(InBaseUnit(pin.value, pin.unit))
                << '\n';
        }
    } else if (source.drive != netlist::Drive::None) {
        const bool voltage = source.drive == netlist::Drive::Voltage;
        double value = 1;
        if (source.value >= 0) {
            const Quantity& q = input(source.value);
            value = InBaseUnit(q.value, q.unit);
            out << "* " << (voltage ? "VIN" : "IIN") << ": " << q.symbol << " = " << Number(q.value) << ' ' << q.unit
                << (voltage ? "" : ", into " + std::string(source.plus)) << '\n';
        } else {
            out << "* VIN: 1 V; the figures are ratios or read at 1 V\n";
        }
        if (source.resistance >= 0)
            out << "* the figures assume the source's resistance " << input(source.resistance).symbol << " = "
                << Number(input(source.resistance).value) << " " << input(source.resistance).unit << ", not in this deck\n";
        if (voltage)
            out << "VIN " << source.plus << ' ' << source.minus << " DC " << Number(value) << '\n';
        else  // a current source drives from its first node to its second through itself
            out << "IIN " << source.minus << ' ' << source.plus << " DC " << Number(value) << '\n';
        if (!NodeUsed(wiring, "0")) {
            out << "* the only path to ground: remove when the circuit is grounded elsewhere\n";
            out << "VREF " << source.minus << " 0 DC 0\n";
        }
    } else {
        out << "* a network between its terminals: no source\n";
    }

    if (wiring.sense.Present()) {
        const Quantity& q = result.outputs.at(static_cast<std::size_t>(wiring.sense.output));
        out << "* VSENSE: 0 V in the branch of " << q.symbol << "; i(vsense) is " << q.symbol << '\n';
        out << "VSENSE " << wiring.sense.plus << ' ' << wiring.sense.minus << " DC 0\n";
    }
    for (const Element& e : network.elements) out << e.name << ' ' << e.from << ' ' << e.to << ' ' << Number(e.ohms) << '\n';
    if (wiring.load.Present()) {
        const Quantity& q = input(wiring.load.resistance);
        out << "* RLOAD: " << q.symbol << " = " << Number(q.value) << " " << q.unit << "\n";
        out << "RLOAD " << wiring.load.plus << ' ' << wiring.load.minus << ' ' << Number(InBaseUnit(q.value, q.unit)) << '\n';
    }

    out << ".control\n";
    if (source.drive == netlist::Drive::None) {
        out << "echo \"a network between its terminals: nothing to simulate\"\n";
    } else {
        std::string print = "print " + Across(source.plus, source.minus);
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
            if (probe.kind == netlist::ProbeKind::NodeVoltage && (print + " ").find(" " + across + " ") == std::string::npos)
                print += " " + across;
        }
        if (wiring.sense.Present()) print += " i(vsense)";
        out << "set numdgt=12\nop\n" << print << '\n';
    }
    out << "quit 0\n.endc\n.end\n";
    return true;
}

}  // namespace calculation
