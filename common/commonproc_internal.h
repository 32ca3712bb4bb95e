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

// The body of the version file, from an answer with a 2xx status, against
// ProgramVersion. Its first line (up to the first LF, without a CR before
// that, and without a UTF-8 byte order mark at the very start) must be a
// version text: groups of the digits 0 to 9 separated by single dots, such
// as "0.1.2" or "1.10", and nothing else. True when it is one and differs
// from ProgramVersion; an empty body, a page of HTML or a version with a
// space beside it names no other version.
bool AnswerNamesOtherVersion(const QByteArray& body);

}  // namespace commonproc::internal
