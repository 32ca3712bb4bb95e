#pragma once
// What the ten attenuator modules (module_01 .. module_10) share: their
// messages and the terms of the voltage ratio K = Uin / Uout.

#include "moduleframe.h"

namespace attenuator {

using moduleframe::X;

// Uin, Uout, Z as input rows 0..2; R1, R2 (and R3 with three resistors) as outputs.
moduleframe::Definition Definition(std::string_view unit, std::string_view name, int resistors,
                                   moduleframe::Formulas formulas);

// K, rounded to double and kept: every formula uses this value.
inline double Ratio(const moduleframe::Values& in) { return static_cast<double>(X(in[0]) / X(in[1])); }
inline X Impedance(const moduleframe::Values& in) { return in[2]; }

inline X A(X K) { return (K - 1) / (1 + K); }
inline X B(X K) { return (1 + K) / (K - 1); }
inline X C(X K) { return (2 * K) / (K * K - 1); }
inline X D(X K) { return (K * K - 1) / (2 * K); }
inline X E(X K) { return K - 1; }
inline X F(X K) { return 1 / (K - 1); }
inline X G(X K) { return K / (K - 1); }
inline X H(X K) { return (K - 1) / K; }

}  // namespace attenuator
