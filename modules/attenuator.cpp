/*
 * Builds the module definition that the attenuators share, and the wanted figures their models
 * compare against.
 */
#include "attenuator.h"

namespace attenuator {

moduleframe::Definition Definition(std::string_view unit, std::string_view name, int resistors,
                                   moduleframe::Formulas formulas, std::string_view former) {
    moduleframe::Definition d{unit, name,
                              {{"message02", "Uin", "V", "input voltage"},
                               {"message03", "Uout", "V", "output voltage"},
                               {"message04", "Z", "\u03a9", "impedance"}},
                              {{"message05", "R1", "\u03a9", "resistor"}, {"message06", "R2", "\u03a9", "resistor"}},
                              formulas};
    // Only a count of 3 adds R3 as output row 2; any other count keeps two resistors.
    if (resistors == 3) d.outputs.push_back({"message07", "R3", "\u03a9", "resistor"});
    d.formerName = former;
    return d;
}

void Wanted(const circuitmodel::Circuit& c, FigureValues& w) { w = {c.in[0] / c.in[1], Z(c), Z(c)}; }

void LSectionWanted(const circuitmodel::Circuit& c, FigureValues& w) {
    // K and Zin are as in Wanted; Zout is NaN because the L-section model marks it as not wanted.
    w = {c.in[0] / c.in[1], Z(c), twoport::NaN};
}

}  // namespace attenuator
