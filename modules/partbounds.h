#pragma once
// The lower bounds of the worst deviation over a box of row values that the
// part search uses (partsearch.h), each with its proof in partbounds.cpp. A
// circuit's model names the one that holds for it (circuitmodel::Model::
// bound); a model without one is searched exhaustively.

#include "circuitmodel.h"

namespace realisation {

using circuitmodel::X;

// For circuits whose every wanted figure is monotone in each row value.
X CornerBound(const circuitmodel::Circuit& c, const circuitmodel::RowValues& lo, const circuitmodel::RowValues& hi);
// The lattice: its ratio jumps where R2 crosses R1.
X LatticeBound(const circuitmodel::Circuit& c, const circuitmodel::RowValues& lo, const circuitmodel::RowValues& hi);
// The bridged T with one line, and the symmetric one with two.
X BridgedBound(const circuitmodel::Circuit& c, const circuitmodel::RowValues& lo, const circuitmodel::RowValues& hi);
X SymmetricBridgedBound(const circuitmodel::Circuit& c, const circuitmodel::RowValues& lo,
                        const circuitmodel::RowValues& hi);

}  // namespace realisation
