/*
 * Picks fields out of a bar-separated descriptor by position, and for mode 4 joins the symbol with
 * the unit in brackets.
 */
#include "descriptor.h"

namespace descriptor {
namespace {

// Skips index bars, so "R|V|voltage" with index 1 gives "V"; with too few bars the field is empty.
std::string_view Field(std::string_view descriptor, int index) {
    for (int i = 0; i < index; ++i) {
        const auto bar = descriptor.find('|');
        if (bar == std::string_view::npos) return {};
        descriptor.remove_prefix(bar + 1);
    }
    return descriptor.substr(0, descriptor.find('|'));
}

}  // namespace

std::string DescriptorField(std::string_view descriptor, std::uint8_t mode) {
    switch (mode) {
    case 1: return std::string(Field(descriptor, 0));
    case 2: return std::string(Field(descriptor, 1));
    case 3: return std::string(Field(descriptor, 2));
    case 4: return std::string(Field(descriptor, 0)) + " [" + std::string(Field(descriptor, 1)) + "]";
    default: return {};
    }
}

}  // namespace descriptor
