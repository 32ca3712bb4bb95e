// The new-version check: the first line of the version file on the maker's
// web server against ProgramVersion.

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <optional>

#include "commonproc.h"
#include "commonproc_internal.h"

namespace commonproc {

namespace {

constexpr qsizetype MaxBody = 64 * 1024;  // only the first line counts; the rest is not read

QString serverInForce;
int timeoutInForce = 0;

QString VersionServer() {
    return serverInForce.isEmpty() ? QStringLiteral(VONDRELLEX_SERVER) : serverInForce;
}

int VersionTimeout() { return timeoutInForce > 0 ? timeoutInForce : VONDRELLEX_HTTP_TIMEOUT_MS; }

// The status of the answer's header, or 0 when no HTTP answer (yet) came.
int StatusOf(const QNetworkReply& reply) {
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool IsSuccess(int status) { return status >= 200 && status <= 299; }

// Digits in groups separated by single dots, at least one digit.
bool IsVersionText(const QByteArray& text) {
    bool digitBefore = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            digitBefore = true;
        else if (c == '.' && digitBefore)
            digitBefore = false;
        else
            return false;
    }
    return digitBefore;
}

// Fetches the start of the body. No value when the server could not be
// reached in time, its answer was broken or its status was not 2xx (an
// error page, a redirect, which is not followed: the version file is never
// anywhere else).
std::optional<QByteArray> FetchVersionFile() {
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);

    const QUrl url(QStringLiteral("http://") + VersionServer() + QStringLiteral("/upgrade/vondrellex/prog_version.txt"));
    QNetworkReply* reply = manager.get(QNetworkRequest(url));
    reply->setReadBufferSize(MaxBody);  // the client holds no more than this either

    QByteArray body;
    bool full = false;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        body += reply->read(MaxBody - body.size());
        if (body.size() >= MaxBody) {
            full = true;
            loop.quit();
        }
    });

    // One time limit for everything, name look-up included. The window takes
    // no input meanwhile, but it is still painted.
    deadline.start(VersionTimeout());
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    std::optional<QByteArray> result;
    if (full) {
        if (IsSuccess(StatusOf(*reply))) result = body;
    } else if (reply->isFinished() && reply->error() == QNetworkReply::NoError && IsSuccess(StatusOf(*reply))) {
        body += reply->read(MaxBody - body.size());
        result = body;
    }
    QObject::disconnect(reply, nullptr, &loop, nullptr);
    reply->abort();  // closes the connection of a body that was not read to its end
    return result;
}

}  // namespace

namespace internal {

void SetVersionServer(const QString& server) { serverInForce = server; }
void SetVersionTimeout(int milliseconds) { timeoutInForce = milliseconds; }

bool AnswerNamesOtherVersion(const QByteArray& body) {
    QByteArray first = body.startsWith("\xEF\xBB\xBF") ? body.mid(3) : body;
    if (const qsizetype end = first.indexOf('\n'); end >= 0) first.truncate(end);
    if (first.endsWith('\r')) first.chop(1);
    return IsVersionText(first) && first != ProgramVersion.toLatin1();
}

}  // namespace internal

bool NewVersionAvailable() {
    if (UserSettings.OfflineMode) return false;
    if (!QCoreApplication::instance()) return false;  // no event loop to wait in

    const std::optional<QByteArray> body = FetchVersionFile();
    return body && internal::AnswerNamesOtherVersion(*body);
}

}  // namespace commonproc
