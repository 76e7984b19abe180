#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <nats/nats.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <vector>

/// A real nats-server with JetStream for a test, on 127.0.0.1, its data in a folder of the
/// test's own; stopped when the test is done. One node, or one of a cluster.
class NatsServer {
public:
    /// A port nothing listens on now (the system picks it).
    static int FreePort()
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
        socklen_t n = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &n);
        ::close(fd);
        return ntohs(a.sin_port);
    }

    static bool Accepts(int port)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(quint16(port));
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
        ::close(fd);
        return ok;
    }

    explicit NatsServer(const QString &dataDir, int port = FreePort()) : m_dir(dataDir), m_port(port) {}
    ~NatsServer() { stop(); }

    /// Makes it a node of a cluster: its route port and the routes to the others.
    void setCluster(const QString &name, int clusterPort, const QStringList &routes)
    {
        m_name = name;
        m_clusterPort = clusterPort;
        m_routes = routes;
    }

    /// More of the server's options (its certificate and key).
    void setExtraArguments(const QStringList &args) { m_extra = args; }

    bool start()
    {
        QStringList args{QStringLiteral("-a"),
                         QStringLiteral("127.0.0.1"),
                         QStringLiteral("-p"),
                         QString::number(m_port),
                         QStringLiteral("-js"),
                         QStringLiteral("-sd"),
                         m_dir};
        if (m_clusterPort) {
            args << QStringLiteral("-n") << m_name << QStringLiteral("--cluster_name") << QStringLiteral("ghtest")
                 << QStringLiteral("--cluster") << QStringLiteral("nats://127.0.0.1:%1").arg(m_clusterPort)
                 << QStringLiteral("--routes") << m_routes.join(u',');
        }
        args << m_extra;
        m_process = std::make_unique<QProcess>();
        // Its log beside its data, read when a test fails.
        QDir().mkpath(m_dir);
        m_process->setStandardOutputFile(m_dir + QStringLiteral("/server.log"), QIODevice::Append);
        m_process->setStandardErrorFile(m_dir + QStringLiteral("/server.log"), QIODevice::Append);
        m_process->start(QStringLiteral("nats-server"), args);
        if (!m_process->waitForStarted(5000))
            return false;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000) {
            if (Accepts(m_port))
                return true;
            QThread::msleep(20);
        }
        return false;
    }

    /// Gone at once, as a crash or a pulled cable leaves it: no goodbye to the clients.
    void kill()
    {
        if (!m_process)
            return;
        m_process->kill();
        m_process->waitForFinished(5000);
        m_process.reset();
    }

    void stop()
    {
        if (!m_process)
            return;
        m_process->terminate();
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
        m_process.reset();
    }

    /// Waits until JetStream at `url` can keep a stream on `replicas` nodes (a cluster has
    /// chosen its leader and knows its peers), at most `ms`.
    static bool JetStreamReady(const QString &url, int replicas, int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            natsConnection *nc = nullptr;
            jsCtx *js = nullptr;
            jsAccountInfo *info = nullptr;
            bool ok = natsConnection_ConnectTo(&nc, url.toUtf8().constData()) == NATS_OK &&
                      natsConnection_JetStream(&js, nc, nullptr) == NATS_OK &&
                      js_GetAccountInfo(&info, js, nullptr, nullptr) == NATS_OK;
            jsAccountInfo_Destroy(info);
            if (ok) {
                jsStreamConfig cfg;
                jsStreamConfig_Init(&cfg);
                const char *subjects[] = {"probe.ready"};
                cfg.Name = "PROBE_READY";
                cfg.Subjects = subjects;
                cfg.SubjectsLen = 1;
                cfg.Replicas = replicas;
                jsStreamInfo *made = nullptr;
                ok = js_AddStream(&made, js, &cfg, nullptr, nullptr) == NATS_OK;
                jsStreamInfo_Destroy(made);
                if (ok)
                    js_DeleteStream(js, "PROBE_READY", nullptr, nullptr);
            }
            jsCtx_Destroy(js);
            natsConnection_Destroy(nc);
            if (ok)
                return true;
            QThread::msleep(200);
        }
        return false;
    }

    int port() const { return m_port; }
    QString url() const { return QStringLiteral("nats://127.0.0.1:%1").arg(m_port); }

private:
    QString m_dir;
    int m_port;
    QString m_name;
    int m_clusterPort = 0;
    QStringList m_routes;
    QStringList m_extra;
    std::unique_ptr<QProcess> m_process;
};
