#include "calculation/network.h"

#include <array>

#include "common/numbers.h"
#include "modules/circuits.h"

namespace calculation {

namespace {

// The realised row that stands for model row `row`; nullptr when the row
// keeps its ideal value.
const realisation::RowResult* RealisedRow(const realisation::Result& built, int row) {
    for (int k = 0; k < built.rowCount; ++k)
        if (built.rows[k].modelRow == row) return &built.rows[k];
    return nullptr;
}

std::string ElementName(std::string_view symbol) {
    std::string name(symbol);
    if (name.empty() || (name[0] != 'R' && name[0] != 'r')) name.insert(0, "R");
    return name;
}

}  // namespace

Network NetworkOf(const Result& result) {
    Network network;
    const circuits::Record* record = result.circuit;
    if (!result.ok || !result.model || !record) return network;
    const circuitmodel::Model& model = *result.model;
    const netlist::Netlist& wiring = record->wiring;
    const realisation::Result* built = result.parts && result.parts->Ok() ? &*result.parts : nullptr;
    network.standard = built != nullptr;

    std::array<int, circuitmodel::MaxRows> copies{};
    for (int p = 0; p < wiring.count; ++p) {
        const netlist::Resistor& r = wiring.resistors[p];
        std::string name = ElementName(model.rows[r.row].symbol);
        if (++copies[r.row] > 1) name += "_" + std::to_string(copies[r.row]);
        const realisation::RowResult* row = built ? RealisedRow(*built, r.row) : nullptr;
        if (!row) {
            network.elements.push_back({name, std::string(r.from), std::string(r.to),
                                        static_cast<double>(result.rows[r.row]), r.row});
            continue;
        }
        // Every resistor of a row gets the rating of the one that takes the most power.
        const realisation::Assembly& a = row->parts;
        const auto& rating = row->rating;
        if (a.join == realisation::Join::Single) {
            network.elements.push_back({name, std::string(r.from), std::string(r.to), a.first, r.row, -1, true, rating[0]});
        } else if (a.join == realisation::Join::Series) {
            const std::string inner = name + "_m";
            network.elements.push_back({name + "a", std::string(r.from), inner, a.first, r.row, 0, true, rating[0]});
            network.elements.push_back({name + "b", inner, std::string(r.to), a.second, r.row, 1, true, rating[1]});
        } else {
            network.elements.push_back({name + "a", std::string(r.from), std::string(r.to), a.first, r.row, 0, true, rating[0]});
            network.elements.push_back({name + "b", std::string(r.from), std::string(r.to), a.second, r.row, 1, true, rating[1]});
        }
    }
    const netlist::Calculated& calculated = wiring.calculated;
    if (calculated.Present() && calculated.output < static_cast<int>(result.outputs.size())) {
        const Quantity& q = result.outputs[calculated.output];
        network.elements.push_back(
            {ElementName(q.symbol), std::string(calculated.from), std::string(calculated.to), q.value});
    }
    return network;
}

double InBaseUnit(double value, std::string_view unit) {
    // The prefix read as a Value cell reads one: "1m" is 0.001.
    std::size_t last = unit.size();  // where the unit's last character (UTF-8) begins
    while (last > 0 && (static_cast<unsigned char>(unit[--last]) & 0xC0) == 0x80) {}
    if (last == 0) return value;
    const numbers::Reading reading = numbers::ReadValue("1" + std::string(unit.substr(0, last)), numbers::Notation{}, {});
    return reading.result == numbers::ValueResult::Ok && reading.prefixed ? value * reading.value : value;
}

}  // namespace calculation
