/*
 * Export checks that a calculated result exists, then builds the netlist or parts list in memory
 * before asking for a file. It asks for a path with the kind's title, filter and extension,
 * confirms any overwrite, writes the content in one call and remembers the folder. The PDF is laid
 * out only after a path has been chosen. Print checks the result the same way, then asks for a
 * printer set to A4 and prints the report.
 */
#include "forms/exporter.h"

#include <QFileInfo>
#include <QPrinter>
#include <sstream>

#include "calculation/writers.h"
#include "common/commonproc.h"
#include "common/dialogs.h"
#include "forms/formtext.h"

namespace {

// Both an empty optional and a result whose ok flag is false count as nothing to export. The user
// is told before false is returned.
bool HasResult(const std::optional<calculation::Result>& result) {
    if (result && result->ok) return true;
    dialogs::Current().ShowMessage(T("export.message01", "Calculate first: there is no result to take along."));
    return false;
}

}  // namespace

bool Exporter::Export(Kind kind, const std::optional<calculation::Result>& result, const calculation::ReportPage& page) {
    if (!HasResult(result)) return false;
    QByteArray content;
    std::ostringstream text;
    switch (kind) {
    case Kind::Netlist:
        calculation::WriteSpice(*result, text);
        content = QByteArray::fromStdString(text.str());
        break;
    case Kind::PartsList:
        // The content is built before the save dialog, so a parts list that cannot be written
        // fails without first asking for a file name.
        if (!calculation::WriteBom(*result, page.separator, text)) {
            dialogs::Current().ShowMessage(
                T("export.message02", "The parts list needs standard parts: choose a series under Standard parts."));
            return false;
        }
        content = QByteArray::fromStdString(text.str());
        break;
    case Kind::Pdf: break;  // laid out once the file is chosen
    }

    dialogs::FileRequest request;
    QString extension;
    switch (kind) {
    case Kind::Netlist:
        request.title = T("export.message03", "Export netlist");
        request.filter = dialogs::QtFilter(T("export.message04", "SPICE netlists (*.cir)|*.cir| all files (*.*)|*.*|"));
        extension = QStringLiteral(".cir");
        break;
    case Kind::Pdf:
        request.title = T("export.message05", "Export PDF");
        request.filter = dialogs::QtFilter(T("export.message06", "PDF files (*.pdf)|*.pdf| all files (*.*)|*.*|"));
        extension = QStringLiteral(".pdf");
        break;
    case Kind::PartsList:
        request.title = T("export.message07", "Export parts list");
        request.filter = dialogs::QtFilter(T("export.message08", "CSV files (*.csv)|*.csv| all files (*.*)|*.*|"));
        extension = QStringLiteral(".csv");
        break;
    }
    // A reference into folders, indexed by the enumerator's value (Netlist 0, Pdf 1, PartsList 2),
    // so each kind remembers its own folder and the assignment below updates it.
    QString& folder = folders[static_cast<std::size_t>(kind)];
    request.folder = folder.isEmpty() ? commonproc::UserFolder.str() : folder;
    // Proposes "module_" followed by the circuit's unit number and the kind's extension.
    request.proposedName = "module_" + QString::fromStdString(calculation::UnitNumber(*result->circuit)) + extension;
    const auto chosen = dialogs::Current().ChooseSaveFile(request);
    // Cancelling, or an empty path, returns false without writing anything.
    if (!chosen || chosen->isEmpty()) return false;
    const QString path = *chosen;
    if (QFileInfo::exists(path) && !dialogs::Current().AskYesNo(T("frmmain.message09", "File exists, overwrite?")))
        return false;

    if (kind == Kind::Pdf) content = calculation::PdfReport(*result, page);
    // On failure the reason is filled in and shown in the error text, together with the path.
    if (QString reason; !commonproc::WriteFileReplacing(path, content, &reason)) {
        dialogs::Current().ShowError(commonproc::WriteErrorText(path, reason));
        return false;
    }
    folder = QFileInfo(path).absolutePath();  // proposed next time: only a folder written to
    return true;
}

bool Exporter::Print(const std::optional<calculation::Result>& result, const calculation::ReportPage& page) {
    if (!HasResult(result)) return false;
    // The report is laid out at the printer's high resolution on A4, with the result's name as the
    // print job's name.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(QString::fromStdString(result->name));
    // Cancelling the printer dialog returns false and prints nothing.
    if (!dialogs::Current().ChoosePrinter(printer)) return false;
    calculation::PrintReport(*result, page, printer);
    return true;
}
