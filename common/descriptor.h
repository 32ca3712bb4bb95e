#pragma once
// Fields of a parameter descriptor "symbol|unit|description".

#include <cstdint>
#include <string>
#include <string_view>

namespace descriptor {

// mode 1: the symbol, 2: the unit, 3: the description, 4: "symbol [unit]";
// any other mode: the empty text. A missing field is empty; anything after a
// third bar is ignored.
std::string DescriptorField(std::string_view descriptor, std::uint8_t mode);

}  // namespace descriptor
