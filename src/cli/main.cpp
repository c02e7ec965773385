/*
 * Sets up Qt's application object and the names Qt derives settings and data folders from, then
 * runs CliApp.
 */
#include "cli/cli_app.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Vornalix"));
    QCoreApplication::setApplicationName(QStringLiteral("Vornalix"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VORNALIX_VERSION));
    return CliApp().run(QCoreApplication::arguments());
}
