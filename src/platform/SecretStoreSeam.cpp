/*
 * Makes QtKeychain's asynchronous jobs look like blocking calls. Each store method builds a job
 * for one key and hands it to run(), which starts it, turns a local event loop until the job
 * finishes or the time runs out, and returns the outcome as an Answer.
 */
#include "platform/SecretStoreSeam.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace {

const QString kService = QStringLiteral("gearhold");

// QtKeychain answers later, through the event loop: the call waits for it, at most `waitMs`.
// A job that answers after that finds no one waiting (its connection goes with the loop) and
// deletes itself.
SecretStoreSeam::Answer run(QKeychain::Job *job, int waitMs, bool missingIsAnswer)
{
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    QEventLoop loop;
    SecretStoreSeam::Answer answer;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job *done) {
        finished = true;
        const QKeychain::Error error = done->error();
        // Reading an unknown key thus gives `answered` true with an empty secret, and removing one
        // succeeds; a write takes the same error as a failure.
        if (error == QKeychain::NoError || (missingIsAnswer && error == QKeychain::EntryNotFound)) {
            answer.answered = true;
            if (error == QKeychain::NoError)
                if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(done))
                    answer.secret = read->textData();
        } else {
            answer.error = done->errorString();
        }
        loop.quit();
    });
    QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
    job->start();
    // A job may finish inside start(), when quit() has no running loop to end; entering exec()
    // then would wait out the whole timer. User input is held back meanwhile, so no click can
    // re-enter the calling form.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished)
        answer.error = QCoreApplication::translate("SecretStoreSeam", "デスクトップの鍵の保管庫から答えがありません。");
    return answer;
}

} // namespace

SecretStoreSeam::Answer QtKeychainStore::Read(const QString &key)
{
    auto *job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(key);
    return run(job, m_waitMs, true);
}

SecretStoreSeam::Answer QtKeychainStore::Write(const QString &key, const QString &secret)
{
    auto *job = new QKeychain::WritePasswordJob(kService);
    job->setKey(key);
    job->setTextData(secret);
    return run(job, m_waitMs, false);
}

SecretStoreSeam::Answer QtKeychainStore::Remove(const QString &key)
{
    auto *job = new QKeychain::DeletePasswordJob(kService);
    job->setKey(key);
    return run(job, m_waitMs, true);
}
