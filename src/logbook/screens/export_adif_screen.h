#pragma once

#include "logbook/adif_import.h"
#include "logbook/logbook_export_format.h"
#include "ui/screen.h"

class AppContext;
class LinkCard;
class Navigator;
class QLabel;

// Logbook management: export to ADIF or CSV in the documents directory, share those files or the
// database itself, import an ADIF file, insert the samples, clear the logbook.
class ExportAdifScreen : public Screen {
    Q_OBJECT
public:
    ExportAdifScreen(AppContext& context, Navigator& navigator, QWidget* parent = nullptr);

    // Where the copy of the logbook that "Send Full Database" shares is written, in the documents
    // directory; the file keeps the logbook's name.
    static constexpr char kSharedCopyPath[] = "share/logbook.db";

    void _loadDatabasePath();
    void _exportToADIF();
    void _exportToCSV();
    void _shareFileadi();
    void _shareFilecsv();
    void _shareFilelogbook();
    // Asks for an ADIF file and imports it, all or nothing; a file with damaged records is
    // imported only when the user then chooses to import the rest.
    void _importADIF();
    void _insertSampleData();
    void _clearDatabase();

    // The generators the export uses, under the names the screen knows them by.
    static QByteArray _generateAdif(const QList<QSO>& qsos) { return generateAdif(qsos); }
    static QByteArray _generateCsv(const QList<QSO>& qsos) { return generateCsv(qsos); }

private:
    void exportTo(LogbookExportFormat format);
    void shareExport(LogbookExportFormat format, const QString& text);
    void share(const QString& path, const QString& text, const QString& failurePrefix);
    void redraw();
    void importFile(const QString& path, const AdifImportOptions& options);
    void showImportSummary(const QString& path, const AdifImportSummary& summary);

    AppContext& m_context;
    LinkCard* m_pathCard;
    QLabel* m_exportedLine;
    QString m_databasePath;
    QString m_lastExportedPath;
};
