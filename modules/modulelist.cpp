#include "modulelist.h"

#include "module_01.h"
#include "module_02.h"
#include "module_03.h"
#include "module_04.h"
#include "module_05.h"
#include "module_06.h"
#include "module_07.h"
#include "module_08.h"
#include "module_09.h"
#include "module_10.h"
#include "module_11.h"
#include "module_12.h"
#include "module_13.h"
#include "module_14.h"
#include "module_15.h"
#include "module_16.h"
#include "module_17.h"
#include "module_18.h"
#include "module_19.h"
#include "module_20.h"

namespace modulelist {

std::array<std::string, MaxModules> ModuleNames;
std::array<std::array<std::string, MaxRows>, MaxModules> InputNames, OutputNames;

namespace {

// Module number m is the unit with NN = m + 1.
constexpr std::array<moduleframe::Module*, ModuleCount> Units = {
    &module_01::Unit, &module_02::Unit, &module_03::Unit, &module_04::Unit, &module_05::Unit,
    &module_06::Unit, &module_07::Unit, &module_08::Unit, &module_09::Unit, &module_10::Unit,
    &module_11::Unit, &module_12::Unit, &module_13::Unit, &module_14::Unit, &module_15::Unit,
    &module_16::Unit, &module_17::Unit, &module_18::Unit, &module_19::Unit, &module_20::Unit,
};

moduleframe::Module* Unit(std::uint8_t module) {
    return module < ModuleCount ? Units[module] : nullptr;
}

}  // namespace

void InitializeModules() {
    for (auto* unit : Units) unit->Initialize();
}

void FinalizeModules() {
    for (auto* unit : Units) unit->Finalize();
    for (int m = 0; m < MaxModules; ++m) {
        std::string().swap(ModuleNames[m]);
        for (int r = 0; r < MaxRows; ++r) {
            std::string().swap(InputNames[m][r]);
            std::string().swap(OutputNames[m][r]);
        }
    }
}

void LoadModuleNames() {
    for (std::uint8_t r = 0; r < MaxRows; ++r) {
        for (std::uint8_t m = 0; m < ModuleCount; ++m) {
            InputNames[m][r] = Units[m]->GetInputName(r);
            OutputNames[m][r] = Units[m]->GetOutputName(r);
            ModuleNames[m] = Units[m]->GetName();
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
    outputs = {};
    auto* unit = Unit(module);
    return unit && unit->Evaluate(inputs, outputs);
}

bool ModuleRefuses(std::uint8_t module, const std::array<double, MaxRows>& inputs) {
    auto* unit = Unit(module);
    return unit && unit->Refuses(inputs);
}

}  // namespace modulelist
