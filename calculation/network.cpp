#include "calculation/network.h"

#include <array>

#include "common/numbers.h"
#include "common/partstext.h"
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

// The position of the netlist's resistor `part` in the built network.
const realisation::Position* PositionOf(const realisation::Result& built, int part) {
    for (int p = 0; p < built.positionCount; ++p)
        if (built.positions[p].part == part) return &built.positions[p];
    return nullptr;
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
        const int copy = copies[r.row]++;
        const std::string name = partstext::Reference(model.rows[r.row].symbol, copy);
        const realisation::RowResult* row = built ? RealisedRow(*built, r.row) : nullptr;
        const realisation::Position* at = built ? PositionOf(*built, p) : nullptr;
        if (!row || !at) {
            network.elements.push_back({name, std::string(r.from), std::string(r.to),
                                        static_cast<double>(result.rows[r.row]), r.row});
            continue;
        }
        // Each part gets the class of what it takes in its own position.
        // A chain's elements in series, joined at nodes of their own.
        const realisation::Assembly& a = row->parts;
        const auto rating = [at](int i) { return at->parts[i].rating.watts; };
        for (int link = 0; link < a.chain; ++link) {
            const std::string part = partstext::Reference(model.rows[r.row].symbol, copy, -1, a.chain == 1 ? -1 : link);
            const std::string from = link == 0 ? std::string(r.from) : name + "_n" + std::to_string(link);
            const std::string to = link + 1 == a.chain ? std::string(r.to) : name + "_n" + std::to_string(link + 1);
            if (a.join == realisation::Join::Single) {
                network.elements.push_back({part, from, to, a.first, r.row, -1, true, rating(0)});
                continue;
            }
            const std::string inner = a.join == realisation::Join::Series ? part + "_m" : to;
            network.elements.push_back({part + "a", from, inner, a.first, r.row, 0, true, rating(0)});
            network.elements.push_back(
                {part + "b", a.join == realisation::Join::Series ? inner : from, to, a.second, r.row, 1, true, rating(1)});
        }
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
