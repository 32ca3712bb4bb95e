// DescriptorField on any text and any mode. The first byte is the mode, the
// rest the descriptor.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/descriptor.h"

namespace {

// Prints the rule that failed to stderr and aborts, so the fuzzer keeps the input as a crashing
// case.
void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no mode byte, and data[0] would read past it.
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::string field = descriptor::DescriptorField(text, mode);
    // For an out-of-range mode only the empty result is checked; the field rules below hold for
    // modes 1 to 4.
    if (mode < 1 || mode > 4) {
        Check(field.empty(), "modes other than 1 to 4 give the empty text");
        return 0;
    }
    const std::string symbol = descriptor::DescriptorField(text, 1);
    const std::string unit = descriptor::DescriptorField(text, 2);
    const std::string description = descriptor::DescriptorField(text, 3);
    for (const std::string* f : {&symbol, &unit, &description})
        Check(f->find('|') == std::string::npos, "a field holds no bar");
    // Mode 4 joins modes 1 and 2; for example, symbol "U" and unit "V" give "U [V]".
    Check(descriptor::DescriptorField(text, 4) == symbol + " [" + unit + "]", "mode 4 is \"symbol [unit]\"");

    // The fields are the text's pieces between its first three bars.
    std::string rebuilt = symbol;
    const std::size_t bars = std::string(text).find('|') == std::string::npos ? 0 : 1;
    if (bars) rebuilt += '|' + unit;
    if (bars && text.find('|', symbol.size() + 1) != std::string_view::npos) rebuilt += '|' + description;
    Check(text.substr(0, rebuilt.size()) == rebuilt, "the fields are the text's own pieces, in order");
    // For "U|V|volt|x", rebuilt is "U|V|volt" (8 bytes) and text[8] is '|', so the description
    // stops at the third bar.
    Check(rebuilt.size() == text.size() || text[rebuilt.size()] == '|', "a field runs to a bar or to the end");
    return 0;
}
