#pragma once
// Two-ports of resistors, for the circuit models of the attenuators and the
// impedance converter. A T section has the series arm a on the input side,
// b on the output side and the shunt c from their junction to the return
// line. Every section here but the lattice comes down to one: the series
// arms of the two lines of a balanced section add up (the same loop current
// flows in both), an L-section is a T with one arm 0, and a delta of three
// resistors (the bridged T, the Pi) is a star.

#include <limits>

#include "circuitmodel.h"

namespace twoport {

using circuitmodel::X;

inline constexpr X NaN = std::numeric_limits<X>::quiet_NaN();

inline X Square(X x) { return x * x; }
inline X Parallel(X a, X b) { return a * b / (a + b); }

struct Tee {
    X a, b, c;
};

struct Ports {
    X k;     // Uin/Uout with the load zl
    X zin;   // with the load zl
    X zout;  // with the input terminated in zs
    X e;     // source voltage over Uout, fed from zs and loaded with zl
};

// With the load zl, n / (c·zl) is Uin/Uout and n / loaded is Zin, where
// n = a·(b + c + zl) + c·(b + zl): sums of products that stay free of
// cancellation while the resistors are positive.
inline Ports Solve(const Tee& t, X zs, X zl) {
    const X loaded = t.b + t.c + zl;
    const X n = t.a * loaded + t.c * (t.b + zl);
    const X fed = t.a + t.c + zs;
    const X nout = t.b * fed + t.c * (t.a + zs);
    const X shunt = t.c * zl;
    return {n / shunt, n / loaded, nout / fed, (n + zs * loaded) / shunt};
}

// Currents of a T with Uin at its input terminals and the load zl: into the
// input arm, out of the output arm, and down the shunt.
struct Currents {
    X in, out, shunt;
};

inline Currents Drive(const Tee& t, X zl, X uin) {
    const X n = t.a * (t.b + t.c + zl) + t.c * (t.b + zl);
    const X i = uin / n;
    return {i * (t.b + t.c + zl), i * t.c, i * (t.b + zl)};
}

// A delta between the terminals in, out and mid: `bridge` from in to out,
// `first` from in to mid, `second` from mid to out (the bridged T's line).
struct Delta {
    X bridge, first, second;
    X Sum() const { return bridge + first + second; }
    // Its star: arms at in, out and mid.
    Tee Star() const {
        const X s = Sum();
        return {bridge * first / s, bridge * second / s, first * second / s};
    }
    // Power in its three resistors when the currents `i` enter at in, leave at
    // out and leave at mid. The element currents follow from the star's arm
    // voltages without dividing by an element.
    void Watts(const Currents& i, X& bridgeW, X& firstW, X& secondW) const {
        const X s = Sum();
        bridgeW = Square((i.in * first + i.out * second) / s) * bridge;
        firstW = Square((i.in * bridge + i.shunt * second) / s) * first;
        secondW = Square((i.out * bridge - i.shunt * first) / s) * second;
    }
};

}  // namespace twoport
