#pragma once
// The physical resistors of the network a result describes, named as the
// netlist and the parts list name them: the network built with standard
// parts when the result holds one, else the one with the ideal values.
//
// Names: a resistor row's symbol for its first resistor ("R1"), with "_2",
// "_3", ... for the further resistors of the same row ("R1_2"); a pair of
// parts standing for one resistor as two, "a" for the smaller part and "b"
// for the larger ("R1a", "R1b", "R1_2a"). Nodes are those of the circuit's
// netlist (netlist.h); a series pair has an inner node of its own, the
// resistor's name followed by "_m".

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "calculation/result.h"

namespace calculation {

struct Element {
    std::string name;
    std::string from, to;
    double ohms = 0;
    int row = -1;    // the model's resistor row
    int half = -1;   // of a pair: 0 the smaller part, 1 the larger; -1 a whole resistor
    bool standard = false;  // a standard part, chosen or typed
    // The class to buy for what the part takes in its own position, by its
    // power (W; realisation::RatingFor); NaN: none takes it.
    double rating = std::numeric_limits<double>::quiet_NaN();
};

struct Network {
    bool standard = false;  // built with the parts of result.parts
    std::vector<Element> elements;  // in the netlist's order
};

// Nothing for a result that did not calculate or has no model.
Network NetworkOf(const Result& result);

// A value in the unit of its row, in the unit without prefix: 1000 "mA" is 1
// (A), 10 "V" is 10.
double InBaseUnit(double value, std::string_view unit);

}  // namespace calculation
