#pragma once

#include <QDir>
#include <QProcess>
#include <QString>

// A small tmpfs mounted for the test's lifetime: a disk that really runs out of space (a file
// size limit fails differently). Mounting needs root; a test without it skips its case.
class SmallDisk {
public:
    SmallDisk(const QString& path, qint64 bytes)
        : m_path(path)
    {
        QDir().mkpath(path);
        m_mounted = QProcess::execute(QStringLiteral("mount"),
                                      {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                       QStringLiteral("size=%1k").arg(bytes / 1024), QStringLiteral("tmpfs"),
                                       path}) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_path});
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    bool remount(const QString& options) const
    {
        return QProcess::execute(QStringLiteral("mount"),
                                 {QStringLiteral("-o"), QStringLiteral("remount,") + options, m_path}) == 0;
    }

private:
    QString m_path;
    bool m_mounted = false;
};
