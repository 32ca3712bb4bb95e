/*
 * Forwards the catalogue's calls to a module by its registry index, and fills the three text
 * tables from the modules. Texts must be set up in order: InitializeModules has each module copy
 * its texts, and then LoadModuleNames copies them into the tables. FinalizeModules releases both.
 * Each forwarding call treats an index with no record as absent: a set is ignored, calculate and
 * refuse give false, an output is 0.0, and the English name is empty.
 */
#include "modulelist.h"

#include "circuits.h"

namespace modulelist {

std::array<std::string, MaxModules> ModuleNames;
std::array<std::array<std::string, MaxRows>, MaxModules> InputNames, OutputNames;

namespace {

// Null when circuits::Find has no record for the index; each forwarding call checks for it.
moduleframe::Module* Unit(std::uint8_t module) {
    const circuits::Record* record = circuits::Find(module);
    return record ? record->unit : nullptr;
}

}  // namespace

// Indexed by circuits::IndexOf; the entries hold text only after LoadModuleNames.
const std::string& NameOf(const circuits::Record& circuit) { return ModuleNames[circuits::IndexOf(circuit)]; }
const std::array<std::string, MaxRows>& InputNamesOf(const circuits::Record& circuit) {
    return InputNames[circuits::IndexOf(circuit)];
}
const std::array<std::string, MaxRows>& OutputNamesOf(const circuits::Record& circuit) {
    return OutputNames[circuits::IndexOf(circuit)];
}

void InitializeModules() {
    for (const auto* record : circuits::Registry) record->unit->Initialize();
}

void FinalizeModules() {
    for (const auto* record : circuits::Registry) record->unit->Finalize();
    // Swapping with a fresh string frees the storage as well as the length, over all MaxModules
    // slots.
    for (int m = 0; m < MaxModules; ++m) {
        std::string().swap(ModuleNames[m]);
        for (int r = 0; r < MaxRows; ++r) {
            std::string().swap(InputNames[m][r]);
            std::string().swap(OutputNames[m][r]);
        }
    }
}

// Rows past a module's parameters come back empty from GetInputName and GetOutputName.
void LoadModuleNames() {
    for (std::uint8_t r = 0; r < MaxRows; ++r) {
        for (std::uint8_t m = 0; m < ModuleCount; ++m) {
            const moduleframe::Module& unit = *circuits::Registry[m]->unit;
            InputNames[m][r] = unit.GetInputName(r);
            OutputNames[m][r] = unit.GetOutputName(r);
            ModuleNames[m] = unit.GetName();
        }
    }
}

void SetModuleInput(std::uint8_t module, std::uint8_t row, double value) {
    if (auto* unit = Unit(module)) unit->SetInput(row, value);
}

bool CalculateModule(std::uint8_t module) {
    auto* unit = Unit(module);
    return unit && unit->Calculate();
}

double GetModuleOutput(std::uint8_t module, std::uint8_t row) {
    auto* unit = Unit(module);
    return unit ? unit->GetOutput(row) : 0.0;
}

std::string_view EnglishModuleName(std::uint8_t module) {
    auto* unit = Unit(module);
    return unit ? unit->EnglishName() : std::string_view();
}

bool ModuleRefusesInputs(std::uint8_t module) {
    auto* unit = Unit(module);
    return unit && unit->RefusesInputs();
}

bool EvaluateModule(std::uint8_t module, const std::array<double, MaxRows>& inputs, std::array<double, MaxRows>& outputs) {
    // Cleared first so that an index outside the registry also leaves every output at 0.0.
    outputs = {};
    auto* unit = Unit(module);
    return unit && unit->Evaluate(inputs, outputs);
}

bool ModuleRefuses(std::uint8_t module, const std::array<double, MaxRows>& inputs) {
    auto* unit = Unit(module);
    return unit && unit->Refuses(inputs);
}

}  // namespace modulelist
