#include "platform/SecretStoreSeam.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The desktop's own store where none answers: the test's session bus is an address nothing
// listens on, and its home folders a temporary one, so the user's own store is never reached.
class SecretStoreSeam_test : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    const QString m_secret = u"kept-nowhere-7f3a"_s;

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        QVERIFY(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS").startsWith(u"unix:path=/nonexistent"_s));
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.path() + u"/config"_s));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path() + u"/data"_s));
    }

    void noStoreAnswersNoAndKeepsNothing()
    {
        QtKeychainStore store(20000);
        QElapsedTimer clock;
        clock.start();
        const SecretStoreSeam::Answer written = store.Write(u"たろう nats://h:4222"_s, m_secret);
        QVERIFY(!written.answered);
        QVERIFY(!written.error.isEmpty());
        qInfo("the store: %s", qPrintable(written.error));
        const SecretStoreSeam::Answer read = store.Read(u"たろう nats://h:4222"_s);
        QVERIFY(!read.answered);
        QVERIFY(read.secret.isEmpty());
        QVERIFY(!store.Remove(u"たろう nats://h:4222"_s).answered);
        // Told at once, not after the wait for a store that may be asking for its password.
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));

        // No plain-text fallback anywhere in the home folder.
        QDirIterator files(m_home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains(m_secret.toUtf8()), qPrintable(file.fileName()));
        }
    }
};

QTEST_GUILESS_MAIN(SecretStoreSeam_test)
#include "SecretStoreSeam_test.moc"
