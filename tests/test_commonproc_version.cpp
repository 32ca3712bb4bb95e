// The new-version check against an HTTP server of the test's own on
// 127.0.0.1. The check waits in a local event loop, so the server, living on
// the same thread, is served meanwhile.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <vector>

#include "common/commonproc_internal.h"
#include "commonproc_support.h"

using namespace commonproc;

namespace {

QByteArray Answer(const QByteArray& status, const QByteArray& body, const QByteArray& type = "text/plain") {
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Answers every request with `answer` and closes the connection; with an
// empty answer it keeps silent. With a flood size it sends a body of that
// many bytes without a line break, never more than the connection takes.
class VersionServer {
public:
    VersionServer() {
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server, &QTcpServer::newConnection, [this] { Accept(); });
    }

    QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(server.serverPort()); }

    QByteArray answer;
    qint64 flood = 0;

    int connections = 0;
    QByteArray request;
    qint64 bodySent = 0;  // flood bytes the connection has taken
    bool peerGone = false;

    // Runs the event loop until the client's end of the connection is closed.
    void WaitForPeerToLeave() {
        const QDeadlineTimer deadline(5000);
        while (!peerGone && !deadline.hasExpired()) {
            QEventLoop loop;
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }

    QTcpServer server;

private:
    void Accept() {
        QTcpSocket* socket = server.nextPendingConnection();
        ++connections;
        socket->setParent(&server);
        QObject::connect(socket, &QTcpSocket::disconnected, [this] { peerGone = true; });
        QObject::connect(socket, &QTcpSocket::errorOccurred, [this] { peerGone = true; });
        QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] {
            const bool started = request.contains("\r\n\r\n");
            request += socket->readAll();
            if (started || !request.contains("\r\n\r\n")) return;
            if (flood > 0) {
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(flood) + "\r\n\r\n");
                QObject::connect(socket, &QTcpSocket::bytesWritten, [this, socket] { Feed(socket); });
            } else if (!answer.isEmpty()) {
                socket->write(answer);
                socket->disconnectFromHost();
            }
        });
    }

    void Feed(QTcpSocket* socket) {
        constexpr qint64 chunk = 64 * 1024;
        if (socket->bytesToWrite() > 0 || bodySent >= flood || socket->state() != QAbstractSocket::ConnectedState)
            return;
        const qint64 n = std::min(chunk, flood - bodySent);
        bodySent += n;
        socket->write(QByteArray(n, 'x'));
    }
};

class Version : public testsupport::CommonprocTest {
protected:
    void SetUp() override {
        CommonprocTest::SetUp();
        internal::SetVersionServer(server.Address());
    }
    void TearDown() override {
        internal::SetVersionServer({});
        internal::SetVersionTimeout(0);
        CommonprocTest::TearDown();
    }

    VersionServer server;
};

}  // namespace

// Only a 2xx answer whose first line is a version text other than ours
// names a new version; anything else is a failed check.
TEST_F(Version, OnlyAVersionTextInASuccessfulAnswerCounts) {
    struct Case {
        const char* what;
        QByteArray answer;
        bool expected;
    };
    const std::vector<Case> table = {
        {"same version, CR LF", Answer("200 OK", "0.1.1\r\n"), false},
        {"same version, no line end", Answer("200 OK", "0.1.1"), false},
        {"same version, LF and more lines", Answer("200 OK", "0.1.1\n0.1.2\n"), false},
        {"newer version", Answer("200 OK", "0.1.2"), true},
        {"newer version and more lines", Answer("200 OK", "0.1.2\r\nanything\r\nelse"), true},
        {"older version", Answer("200 OK", "0.1.0\r\n"), true},
        {"two-digit group", Answer("200 OK", "1.10\n"), true},
        {"UTF-8 byte order mark before the same version", Answer("200 OK", "\xEF\xBB\xBF" "0.1.1\r\n"), false},
        {"UTF-8 byte order mark before a newer version", Answer("200 OK", "\xEF\xBB\xBF" "0.1.2\r\n"), true},
        {"empty body", Answer("200 OK", ""), false},
        {"space before a newer version", Answer("200 OK", " 0.1.2\r\n"), false},
        {"space after a newer version", Answer("200 OK", "0.1.2 \r\n"), false},
        {"letter after the version", Answer("200 OK", "0.1.1A\r\n"), false},
        {"empty group", Answer("200 OK", "0..2\r\n"), false},
        {"dot at the end", Answer("200 OK", "0.1.\r\n"), false},
        {"empty first line before a version", Answer("200 OK", "\r\n0.1.2\r\n"), false},
        {"page of HTML (captive portal)",
         Answer("200 OK", "<!DOCTYPE html>\n<html><body>Please log in</body></html>\n", "text/html"), false},
        {"error page", Answer("404 Not Found", "<html><body>Not Found</body></html>\r\n", "text/html"), false},
        {"error status, newer version in the body", Answer("404 Not Found", "0.1.2\r\n"), false},
        {"server error, same version", Answer("500 Internal Server Error", "0.1.1\r\n"), false},
        {"body shorter than announced", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0.1.2\r\n", false},
        {"not an HTTP answer", "0.1.2\r\n\r\n", false},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        server.answer = c.answer;
        server.request.clear();
        EXPECT_EQ(NewVersionAvailable(), c.expected);
        EXPECT_TRUE(server.request.startsWith("GET /upgrade/vondrellex/prog_version.txt HTTP/1.1\r\n"))
            << server.request.toStdString();
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// A redirect is a failed check, and it is not followed: the server it points
// to, which would name a new version, is never asked.
TEST_F(Version, RedirectIsAFailedCheckAndIsNotFollowed) {
    VersionServer elsewhere;
    elsewhere.answer = Answer("200 OK", "0.1.2\r\n");
    const QByteArray location = "http://" + elsewhere.Address().toLatin1() + "/upgrade/vondrellex/prog_version.txt";
    server.answer = "HTTP/1.1 301 Moved Permanently\r\nLocation: " + location +
                    "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    EXPECT_FALSE(NewVersionAvailable());
    EXPECT_EQ(server.connections, 1);
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(elsewhere.connections, 0);
}

TEST_F(Version, SilentServerGivesFalseWhenTheTimeIsUp) {
    internal::SetVersionTimeout(500);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(NewVersionAvailable());
    EXPECT_LT(clock.elapsed(), 500 + 2000);
    EXPECT_EQ(server.connections, 1);
    server.WaitForPeerToLeave();
    EXPECT_TRUE(server.peerGone) << "the connection is closed after the time-out";
}

TEST_F(Version, ClosedPortGivesFalse) {
    const QString address = server.Address();
    server.server.close();
    internal::SetVersionServer(address);
    EXPECT_FALSE(NewVersionAvailable());
}

TEST_F(Version, HugeBodyIsNotReadToItsEnd) {
    server.flood = 10 * 1024 * 1024;
    EXPECT_FALSE(NewVersionAvailable());  // its first line is no version text
    server.WaitForPeerToLeave();
    EXPECT_TRUE(server.peerGone);
    EXPECT_LT(server.bodySent, server.flood) << "the check stopped reading and closed the connection";
}

TEST_F(Version, OfflineModeMakesNoConnection) {
    server.answer = Answer("200 OK", "0.1.2\r\n");
    UserSettings.OfflineMode = true;
    EXPECT_FALSE(NewVersionAvailable());
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(server.connections, 0);
    EXPECT_FALSE(server.server.hasPendingConnections());
}
