// The version check's handling of the server's answer: the body to its first
// line, compared with ProgramVersion. No network: the body is the input.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/commonproc.h"
#include "common/commonproc_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const bool other = commonproc::internal::AnswerNamesOtherVersion(body);

    // Only an answer whose first line is our version, exactly, with an LF or
    // CR LF or nothing after it, names no other version; an empty one names
    // none. A UTF-8 byte order mark at the very start is no character of the
    // line (an editor on the server may put one there).
    const QByteArray ours = commonproc::ProgramVersion.toUtf8();
    const QByteArray text = body.startsWith("\xEF\xBB\xBF") ? body.mid(3) : body;
    const bool same = body.isEmpty() || text == ours || text == ours + '\r' || text.startsWith(ours + '\n') ||
                      text.startsWith(ours + "\r\n");
    if (other == same) {
        std::fprintf(stderr, "broken: the answer \"%s\" gives %d\n", body.toPercentEncoding().constData(), other);
        std::abort();
    }
    return 0;
}
