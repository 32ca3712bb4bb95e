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

// True when the reply holds an answer of the server, whatever its status: an
// error page is compared like any other body. A refused or broken connection
// or an answer that is not HTTP gives no status and counts as a failure.
bool IsServerAnswer(const QNetworkReply& reply) {
    if (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) return false;
    const int error = reply.error();
    return error == QNetworkReply::NoError
        || (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
        || error == QNetworkReply::ProtocolInvalidOperationError
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

// Fetches the start of the body. No value when the server could not be
// reached in time or its answer was broken.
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
        result = body;
    } else if (reply->isFinished() && IsServerAnswer(*reply)) {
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
    if (body.isEmpty()) return false;
    const qsizetype end = body.indexOf('\n');
    QByteArray first = end < 0 ? body : body.left(end);
    if (first.endsWith('\r')) first.chop(1);
    return LimitedText<MaxText>(QString::fromUtf8(first)).str() != ProgramVersion;
}

}  // namespace internal

bool NewVersionAvailable() {
    if (UserSettings.OfflineMode) return false;
    if (!QCoreApplication::instance()) return false;  // no event loop to wait in

    const std::optional<QByteArray> body = FetchVersionFile();
    return body && internal::AnswerNamesOtherVersion(*body);
}

}  // namespace commonproc
