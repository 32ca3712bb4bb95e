#pragma once
// The catalogue of the calculation modules: their names and parameter
// descriptors in three tables, and the calls forwarded to a module by its
// place in the registry (0 for module_01, 1 for module_02, ...), over the
// circuits' records (circuits.h). The public face the core has always
// offered; the program inside takes the records themselves.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "circuits.h"

namespace modulelist {

inline constexpr int MaxModules = 64;  // room in the tables
inline constexpr int MaxRows = 8;      // rows 0..7 of every module
inline constexpr int ModuleCount = circuits::Count;  // modules 0..ModuleCount-1 exist

extern std::array<std::string, MaxModules> ModuleNames;  // UTF-8
extern std::array<std::array<std::string, MaxRows>, MaxModules> InputNames, OutputNames;

// A circuit's entries of the three tables: its name and its input and
// output descriptors.
const std::string& NameOf(const circuits::Record& circuit);
const std::array<std::string, MaxRows>& InputNamesOf(const circuits::Record& circuit);
const std::array<std::string, MaxRows>& OutputNamesOf(const circuits::Record& circuit);

void InitializeModules();  // every module copies its texts from the messages, ascending NN
void FinalizeModules();
void LoadModuleNames();
void SetModuleInput(std::uint8_t module, std::uint8_t row, double value);
bool CalculateModule(std::uint8_t module);
double GetModuleOutput(std::uint8_t module, std::uint8_t row);

// The built-in English display name of a module (its message01 before any
// translation); empty for a number outside the registry.
std::string_view EnglishModuleName(std::uint8_t module);
// Whether the module refuses the inputs set now by its own test, so that
// CalculateModule returns false without calculating (the L-section converter
// with Z1 < Z2); false for a module without such a test or outside the
// registry.
bool ModuleRefusesInputs(std::uint8_t module);

// The module's formulas on `inputs` under the error rule of CalculateModule,
// leaving the module's own inputs and outputs alone: true with the results
// in `outputs`, or false (refused inputs, a calculation error, a module
// outside the registry) with `outputs` all 0.0.
bool EvaluateModule(std::uint8_t module, const std::array<double, MaxRows>& inputs, std::array<double, MaxRows>& outputs);
// Whether the module's own test refuses `inputs` (the L-section converter
// with Z1 < Z2).
bool ModuleRefuses(std::uint8_t module, const std::array<double, MaxRows>& inputs);

}  // namespace modulelist
