#pragma once

#include "support/cli_runner.h"

#include <QDir>
#include <QTemporaryDir>

// vornalix-cli run on a data directory of its own, which holds only what the test puts there: no
// packaged database is installed into it.
class ChannelsCli {
public:
    QString dataDir() const { return m_dir.filePath(QStringLiteral("data")); }
    QString databasePath() const { return QDir(dataDir()).filePath(QStringLiteral("radio_database.db")); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    bool isValid() const { return m_dir.isValid() && QDir().mkpath(dataDir()); }

    CliRun run(const QStringList& arguments) const
    {
        return runCli(QStringLiteral(VORNALIX_CLI_PATH),
                      QStringList{QStringLiteral("--data-dir"), dataDir()} + arguments, m_dir.path(),
                      {{QStringLiteral("VORNALIX_ASSETS_DIR"), m_dir.filePath(QStringLiteral("no-assets"))}});
    }

private:
    QTemporaryDir m_dir;
};
