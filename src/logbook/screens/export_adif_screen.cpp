/*
 * Builds a column of cards, each bound to one method that moves the logbook into or out of a file,
 * fills it or clears it. The slow work runs in futures, and their continuations name this screen
 * as context, so they run in its thread and are not called once it is destroyed. Outcomes reach
 * the user through notify() or a dialog. Two texts, the database path and the last exported path,
 * hold what the page shows, and redraw() has to follow a change to either. An import can pass
 * through importFile() twice, the second time leaving out damaged records.
 */
#include "logbook/screens/export_adif_screen.h"

#include "logbook/logbook_data.h"
#include "logbook/logbook_export.h"
#include "platform/app_context.h"
#include "platform/failure_text.h"
#include "platform/file_picker.h"
#include "platform/progress_relay.h"
#include "platform/share_sheet.h"
#include "ui/app_theme.h"
#include "ui/link_card.h"
#include "ui/material_icons.h"
#include "ui/message_dialog.h"
#include "ui/plain_label.h"
#include "ui/progress_dialog.h"
#include "ui/scroll_column.h"
#include "ui/text_colour.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

ExportAdifScreen::ExportAdifScreen(AppContext& context, Navigator&, QWidget* parent)
    : Screen(QStringLiteral("Logbook Management"), BackArrow::Shown, parent)
    , m_context(context)
    , m_pathCard(new LinkCard(QStringLiteral("storage"), QStringLiteral("Database Path"),
                              QStringLiteral("Loading...")))
    , m_exportedLine(plainLabel())
{
    setObjectName(QStringLiteral("exportAdifScreen"));
    ScrollColumn* scroll = scrollingBody();
    // The path card only informs: it is not a button.
    m_pathCard->setObjectName(QStringLiteral("databasePathCard"));
    m_pathCard->setCursor(Qt::ArrowCursor);
    m_pathCard->setFocusPolicy(Qt::NoFocus);
    // The label is found by its object name inside the card, so that name must stay the same here,
    // in redraw() and in the card itself. Selectable text lets the user copy the path.
    if (auto* subtitle = m_pathCard->findChild<QLabel*>(QStringLiteral("linkCardSubtitle")))
        subtitle->setTextInteractionFlags(Qt::TextSelectableByMouse);
    scroll->addWidget(m_pathCard);

    struct Action {
        const char* icon;
        const char* title;
        const char* subtitle;
        void (ExportAdifScreen::*run)();
    };
    // The order here is the order on the page. Each entry carries a pointer to a member function
    // without parameters, which the loop connects directly, so a new action needs only a method
    // and a line in this table.
    const Action actions[] = {
        {"file_download", "Export to ADIF", "Export the logbook to ADIF format.",
         &ExportAdifScreen::_exportToADIF},
        {"share", "Send ADIF Data", "Send ADIF Exported Data.", &ExportAdifScreen::_shareFileadi},
        {"file_upload", "Import ADIF", "Import QSOs from an ADIF file.", &ExportAdifScreen::_importADIF},
        {"file_download", "Export to CSV", "Export the logbook to CSV format.",
         &ExportAdifScreen::_exportToCSV},
        {"share", "Send CSV Data", "Send CVS Exported Data.", &ExportAdifScreen::_shareFilecsv},
        {"send", "Send Full Database", "Send full SQLite Database.", &ExportAdifScreen::_shareFilelogbook},
        {"playlist_add", "Insert Sample Data", "Insert sample data into the logbook.",
         &ExportAdifScreen::_insertSampleData},
        {"delete_forever", "Clear Database",
         "Clear all entries from the logbook. This action cannot be undone.",
         &ExportAdifScreen::_clearDatabase},
    };
    for (const Action& action : actions) {
        LinkCard* card = new LinkCard(QLatin1String(action.icon), QLatin1String(action.title),
                                      QLatin1String(action.subtitle));
        connect(card, &LinkCard::activated, this, action.run);
        scroll->addWidget(card);
    }

    m_exportedLine->setObjectName(QStringLiteral("exportedFileLine"));
    m_exportedLine->setFont(AppTheme::font(15));
    m_exportedLine->setWordWrap(true);
    m_exportedLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_exportedLine->setContentsMargins(4, 16, 4, 0);
    setTextColour(m_exportedLine, Qt::white);
    scroll->addWidget(m_exportedLine);
    _loadDatabasePath();
}

void ExportAdifScreen::_loadDatabasePath()
{
    // Only the directory is checked, not the database file. The error text goes into the same
    // field as the path, so the card shows one or the other and m_databasePath must not be used to
    // open a file.
    const QString dir = m_context.documentsDir();
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        m_databasePath =
            QStringLiteral("Error loading database path: the documents directory %1 cannot be found")
                .arg(QDir::toNativeSeparators(dir));
    else
        m_databasePath = m_context.documentPath(QLatin1String(LogbookData::kFileName));
    redraw();
}

void ExportAdifScreen::redraw()
{
    if (auto* subtitle = m_pathCard->findChild<QLabel*>(QStringLiteral("linkCardSubtitle")))
        subtitle->setText(m_databasePath.isEmpty() ? QStringLiteral("Loading...") : m_databasePath);
    // The line is hidden while the path is empty, so the bare prefix is never seen on its own.
    m_exportedLine->setText(QStringLiteral("Exported File: ") + m_lastExportedPath);
    m_exportedLine->setVisible(!m_lastExportedPath.isEmpty());
}

void ExportAdifScreen::_exportToADIF()
{
    exportTo(LogbookExportFormat::Adif);
}

void ExportAdifScreen::_exportToCSV()
{
    exportTo(LogbookExportFormat::Csv);
}

void ExportAdifScreen::exportTo(LogbookExportFormat format)
{
    // Cleared before the export starts: the line of an earlier export disappears while this one
    // runs and stays away if it fails.
    m_lastExportedPath.clear();
    redraw();
    const QString path = m_context.documentPath(logbookExportFileName(format));
    exportLogbook(LogbookData::instance(), format, path)
        .then(this,
              [this](const QString& exported) {
                  // Set only once the future delivers the path, so after an export the line names
                  // a file that has been written.
                  m_lastExportedPath = exported;
                  redraw();
                  notify(QStringLiteral("Log exported to: ") + m_lastExportedPath);
              })
        .onFailed(this, [this](const std::exception& error) {
            redraw();
            notify(QStringLiteral("Failed to export log: ") + failureText(error));
        });
}

void ExportAdifScreen::_shareFileadi()
{
    shareExport(LogbookExportFormat::Adif, QStringLiteral("Logbook ADIF Export"));
}

void ExportAdifScreen::_shareFilecsv()
{
    shareExport(LogbookExportFormat::Csv, QStringLiteral("Logbook CSV Export"));
}

void ExportAdifScreen::shareExport(LogbookExportFormat format, const QString& text)
{
    // The same calls as in exportTo() give the same path, so what is shared is the file the last
    // export left there, even one from an earlier visit to this screen. Nothing is exported afresh
    // here, and later QSOs are not in it.
    const QString path = m_context.documentPath(logbookExportFileName(format));
    m_lastExportedPath = path;
    redraw();
    if (!QFileInfo::exists(path)) {
        notify(QStringLiteral("No file to share. Please export a file first."));
        return;
    }
    share(path, text, QStringLiteral("Failed to share file: "));
}

void ExportAdifScreen::_shareFilelogbook()
{
    // Checked before the store is asked for a copy, so that an absent logbook gets its own notice
    // rather than a failure from the copy job.
    if (!QFileInfo::exists(m_context.documentPath(QLatin1String(LogbookData::kFileName)))) {
        notify(QStringLiteral("Logbook file not found. Please ensure it exists."));
        return;
    }
    // The live file may be mid-transaction and is written by the store's worker: what is shared is
    // a copy that the store itself writes between two of its jobs.
    const QString failurePrefix = QStringLiteral("Failed to share logbook file: ");
    LogbookData::instance()
        .writeCopy(m_context.documentPath(QLatin1String(kSharedCopyPath)))
        .then(this,
              [this, failurePrefix](const QString& copy) {
                  // Shares the path the store hands back, and only after the copy has been
                  // written.
                  share(copy, QStringLiteral("Logbook Database Export"), failurePrefix);
              })
        .onFailed(this, [this, failurePrefix](const std::exception& error) {
            notify(failurePrefix + failureText(error));
        });
}

void ExportAdifScreen::share(const QString& path, const QString& text, const QString& failurePrefix)
{
    // Sharing can fail in two ways, by an exception from the call itself or later through the
    // future, and both end in the same notice with the caller's prefix. The future is declared
    // outside the try block so that the handler can be attached after it. Success is not
    // announced.
    QFuture<void> shared;
    try {
        shared = m_context.shareSheet().share(path, text);
    } catch (const std::exception& error) {
        notify(failurePrefix + failureText(error));
        return;
    }
    shared.onFailed(this, [this, failurePrefix](const std::exception& error) {
        notify(failurePrefix + failureText(error));
    });
}

void ExportAdifScreen::_importADIF()
{
    m_context.filePicker()
        .openFile(QStringLiteral("Import ADIF"),
                  QStringLiteral("ADIF files (*.adi *.adif *.ADI);;All files (*)"))
        .then(this, [this](const QString& path) {
            // An empty path means that no file was chosen, and nothing happens. The first attempt
            // runs with the default options.
            if (!path.isEmpty())
                importFile(path, {});
        });
}

void ExportAdifScreen::importFile(const QString& path, const AdifImportOptions& options)
{
    // The job and the relay both receive the counter and go on after this method has returned, so
    // ownership is shared.
    auto counter = std::make_shared<ProgressCounter>();
    // The dialog deletes itself when closed, which can happen before the import ends. The QPointer
    // then becomes null, and the callbacks below test it before each use.
    QPointer<ProgressDialog> dialog = new ProgressDialog(QStringLiteral("Importing ADIF..."), 0, 0, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    QFuture<AdifImportSummary> job = LogbookData::instance().importAdifFile(path, options, counter);
    ProgressRelay::attach(counter, job, dialog, [dialog](qint64 done, qint64 total) {
        if (dialog)
            dialog->updateProgress(done, total);
    });
    const auto closeDialog = [dialog] {
        if (dialog)
            dialog->done(QDialog::Accepted);
    };
    job.then(this,
             [this, path, closeDialog](const AdifImportSummary& summary) {
                 // The progress dialog goes first, so that the summary does not open while it
                 // still covers the screen. The failure path keeps the same order.
                 closeDialog();
                 showImportSummary(path, summary);
             })
        .onFailed(this, [this, closeDialog](const std::exception& error) {
            closeDialog();
            notify(QStringLiteral("Failed to import ADIF: ") + failureText(error));
        });
}

void ExportAdifScreen::showImportSummary(const QString& path, const AdifImportSummary& summary)
{
    // A summary with 47 imported that did not succeed leads to the question about the rest; with 0
    // imported, or after a success, there is only an OK.
    const QString text = adifImportSummaryText(summary);
    // The rest is offered only when there is a rest to import.
    if (summary.succeeded() || summary.imported == 0) {
        showMessage(this, QStringLiteral("ADIF Import"), text, QStringLiteral("OK"));
        return;
    }
    // Agreeing runs the whole import again from the path, with a new counter and dialog, so the
    // file must still be there at that moment.
    askToConfirm(this, QStringLiteral("ADIF Import"),
                 text + QStringLiteral("\n\nImport %1 anyway?").arg(otherQsosText(summary.imported)),
                 QStringLiteral("Import the rest"),
                 [this, path] { importFile(path, {.skipDamaged = true}); });
}

void ExportAdifScreen::_insertSampleData()
{
    LogbookData::instance()
        .insertSampleData()
        .then(this,
              [this](const QList<qint64>&) { notify(QStringLiteral("Sample data inserted successfully!")); })
        .onFailed(this, [this](const std::exception& error) {
            notify(QStringLiteral("Failed to insert sample data: ") + failureText(error));
        });
}

void ExportAdifScreen::_clearDatabase()
{
    // The store is called only from the confirm callback; opening the dialog changes nothing yet.
    askToConfirm(
        this, QStringLiteral("Confirm"),
        QStringLiteral("Are you sure you want to clear the entire logbook? This action cannot be undone."),
        QStringLiteral("Clear"), [this] {
            LogbookData::instance()
                .clearDatabase()
                .then(this, [this] { notify(QStringLiteral("Logbook cleared successfully!")); })
                .onFailed(this, [this](const std::exception& error) {
                    notify(QStringLiteral("Failed to clear logbook: ") + failureText(error));
                });
        });
}
