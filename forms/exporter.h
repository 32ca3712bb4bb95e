#pragma once
// The window's ways to take a design along, besides the sizing report: the
// netlist for a circuit simulator, the PDF report and the parts list, each
// written to a file the user picks (whole or not at all, an existing one
// replaced only after the question), and the printed report. Each starts in
// the folder last used for its kind, first in the user's folder.

#include <QString>
#include <array>
#include <optional>

#include "calculation/result.h"
#include "calculation/writepdf.h"

class Exporter {
public:
    enum class Kind { Netlist, Pdf, PartsList };

    // Writes `result` as `kind`; true when a file was written. Without a
    // result (nothing calculated on screen), or a parts list without
    // standard parts, it says so and writes nothing.
    bool Export(Kind kind, const std::optional<calculation::Result>& result, const calculation::ReportPage& page);

    // The report on a printer the user picks; true when it was printed.
    bool Print(const std::optional<calculation::Result>& result, const calculation::ReportPage& page);

private:
    std::array<QString, 3> folders;  // by Kind; empty: the user's folder
};
