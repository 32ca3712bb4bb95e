#include "moduleframe.h"

#include <cfenv>
#include <cmath>

#include "messages/translator.h"

namespace moduleframe {
namespace {

constexpr int ErrorFlags = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

// The error flags raised since they were last cleared. On x86 they sit in the
// x87 status word (long double arithmetic) and in MXCSR (double arithmetic),
// at the same bits as the FE_ constants; reading both inline spares two
// library calls per calculation.
int RaisedErrors() {
#if defined(__GNUC__) && (defined(__x86_64__) || (defined(__i386__) && defined(__SSE__)))
    static_assert(FE_INVALID == 0x01 && FE_DIVBYZERO == 0x04 && FE_OVERFLOW == 0x08);
    unsigned short status;
    unsigned int csr;
    asm volatile("fnstsw %0" : "=m"(status)::"memory");
    asm volatile("stmxcsr %0" : "=m"(csr)::"memory");
    return static_cast<int>((status | csr) & ErrorFlags);
#else
    return std::fetestexcept(ErrorFlags);
#endif
}

// The formulas are reached through a pointer the optimiser cannot see
// through, so their arithmetic cannot be inlined here and moved across the
// calls that clear and test the flags; the results leave through memory that
// the flag test could read.
Formulas Opaque(Formulas f) {
#if defined(__GNUC__)
    asm volatile("" : "+r"(f));
#endif
    return f;
}

std::string Text(std::string_view unit, std::string_view number, std::string_view english) {
    std::string id;
    id.reserve(unit.size() + 1 + number.size());
    id.append(unit).append(".").append(number);
    return translator::Message(id, english);
}

std::string Text(std::string_view unit, const Parameter& parameter) {
    return Text(unit, parameter.number, parameter.English());
}

}  // namespace

Module::Module(Definition definition) : def(std::move(definition)) {}

void Module::Initialize() {
    Name = Text(def.unit, "message01", def.name);
    for (std::size_t r = 0; r < Rows; ++r) {
        InputDescriptors[r] = r < def.inputs.size() ? Text(def.unit, def.inputs[r]) : std::string();
        OutputDescriptors[r] = r < def.outputs.size() ? Text(def.unit, def.outputs[r]) : std::string();
    }
}

void Module::Finalize() {
    Name.clear();
    Name.shrink_to_fit();
    for (auto* texts : {&InputDescriptors, &OutputDescriptors})
        for (auto& t : *texts) std::string().swap(t);
}

std::string Module::GetInputName(std::uint8_t row) const {
    return row < Rows ? InputDescriptors[row] : std::string();
}

std::string Module::GetOutputName(std::uint8_t row) const {
    return row < Rows ? OutputDescriptors[row] : std::string();
}

void Module::SetInput(std::uint8_t row, double value) {
    if (row < Rows) InputValues[row] = value;
}

double Module::GetOutput(std::uint8_t row) const {
    return row < Rows ? OutputValues[row] : 0.0;
}

bool Module::RunFormulas(const Values& in, Values& results) const {
    // Testing the flags is cheap, clearing them is not: clear only what an
    // earlier calculation (or anything else) left raised.
    if (RaisedErrors() != 0) std::feclearexcept(ErrorFlags);
    Opaque(def.formulas)(in, results);
    bool failed = RaisedErrors() != 0;
    // Non-finite inputs can reach a non-finite result without raising a flag;
    // such a result is no number a user can use.
    for (std::size_t r = 0; r < def.outputs.size(); ++r)
        failed = failed || !std::isfinite(results[r]);
    return !failed;
}

bool Module::Calculate() {
    if (def.precondition && !def.precondition(InputValues)) return false;
    Values results{};
    const bool calculated = RunFormulas(InputValues, results);
    for (std::size_t r = 0; r < def.outputs.size(); ++r)
        OutputValues[r] = calculated ? results[r] : 0.0;
    return calculated;
}

bool Module::Evaluate(const Values& in, Values& out) const {
    out = Values{};
    if (def.precondition && !def.precondition(in)) return false;
    Values results{};
    if (!RunFormulas(in, results)) return false;
    out = results;
    return true;
}

void Module::CalculateUnchecked() {
    Values results{};
    def.formulas(InputValues, results);
    for (std::size_t r = 0; r < def.outputs.size(); ++r) OutputValues[r] = results[r];
}

}  // namespace moduleframe
