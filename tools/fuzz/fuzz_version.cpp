// The version check's handling of the server's answer: the body to its first
// line, checked for the shape of a version text and compared with
// ProgramVersion. No network: the body is the input.

#include <QByteArray>
#include <QRegularExpression>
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

    // Only an answer whose first line (ended by LF, CR LF or the end of the
    // body) is a version text other than ours names another version. A UTF-8
    // byte order mark at the very start is no character of the line (an
    // editor on the server may put one there).
    static const QRegularExpression versionText(QStringLiteral("\\A[0-9]+(\\.[0-9]+)*\\z"));
    const QByteArray text = body.startsWith("\xEF\xBB\xBF") ? body.mid(3) : body;
    QByteArray first = text.split('\n').constFirst();
    if (first.endsWith('\r')) first.chop(1);
    const bool expected = versionText.match(QString::fromLatin1(first)).hasMatch() &&
                          QString::fromLatin1(first) != commonproc::ProgramVersion;
    if (other != expected) {
        std::fprintf(stderr, "broken: the answer \"%s\" gives %d\n", body.toPercentEncoding().constData(), other);
        std::abort();
    }
    return 0;
}
