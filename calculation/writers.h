#pragma once
// The writers of a calculation's result (result.h). Each is a function of
// the record and of how its reader writes numbers, in a file of its own
// (write<format>.cpp); headings and column heads are messages
// (translator::Message), in the language of the run.

#include <ostream>
#include <string_view>

#include "calculation/result.h"

namespace calculation {

// One JSON object; every number locale-independent, member names fixed.
void WriteJson(const Result& result, std::ostream& out);

// For a person: the module, its values in the shown form with the locale's
// decimal separator, then figures, power and spread, each as an aligned
// table; with standard parts the same for the network built with them.
void WriteText(const Result& result, std::string_view separator, std::ostream& out);

}  // namespace calculation
