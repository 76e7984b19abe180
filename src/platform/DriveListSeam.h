#pragma once

#include <QString>
#include <QStringList>

/// The system's drives: on Linux the mounted volumes' root folders, "/" first.
class DriveListSeam {
public:
    virtual ~DriveListSeam() = default;
    virtual QStringList Drives() = 0;
    /// False for a drive that cannot be opened now (no medium, gone, unreadable).
    virtual bool IsReady(const QString &drive) = 0;
};

class QtDriveList final : public DriveListSeam {
public:
    QStringList Drives() override;
    bool IsReady(const QString &drive) override;
};
