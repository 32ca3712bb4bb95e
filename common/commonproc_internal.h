#pragma once
// Pieces of commonproc shared between its source files, and the hooks with
// which the tests point the version check at a server of their own.

#include <QByteArray>
#include <QString>

namespace commonproc::internal {

// The configuration file: ConfigFolder + this name.
inline constexpr const char* ConfigFileName = "vondrellex.cfg";

// Shows one of commonproc's messages in a plain message box.
void ShowMessage(const char* id, const char* english);

// The server ("host" or "host:port") and the time allowed for the whole
// version request. An empty text or a value of 0 or less brings back the
// settings of the build.
void SetVersionServer(const QString& server);
void SetVersionTimeout(int milliseconds);

// The body of the version file against ProgramVersion: its first line (up to
// the first LF, without a CR before that, cut to MaxText characters) is
// compared exactly. True when it names another version; an empty body names
// none.
bool AnswerNamesOtherVersion(const QByteArray& body);

}  // namespace commonproc::internal
