// The MO catalogue reader on any bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto entries = catalogue::ParseMo(std::string_view(reinterpret_cast<const char*>(data), size));
    if (entries) fuzzcat::CheckTable(*entries);
    return 0;
}
