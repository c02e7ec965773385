/*
 * Shows a file's name and path with action buttons, and reports the outcome of an action in a
 * status line that stays hidden until the first report. Opening the folder and choosing the copy's
 * target go through two replaceable functions, which start out as the desktop's own. Copying the
 * path finishes at once, while saving a copy runs on a worker thread and comes back to the
 * dialog's thread to report.
 */
#include "ui/share_sheet_dialog.h"

#include "platform/atomic_file.h"
#include "platform/failure_text.h"
#include "ui/app_theme.h"
#include "ui/material_icons.h"
#include "ui/plain_label.h"
#include "ui/text_colour.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The label has no parent yet; adding it to the dialog's layout hands over ownership.
QLabel* label(const QString& objectName, const QString& text, int size, bool bold = false)
{
    auto* label = plainLabel(text);
    label->setObjectName(objectName);
    label->setFont(AppTheme::font(size, bold));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

ShareSheetDialog::ShareSheetDialog(const QString& filePath, const QString& text, QWidget* parent)
    : QDialog(parent)
    , m_filePath(filePath)
    , m_status(label(QStringLiteral("shareStatus"), QString(), 13))
    , m_openFolder(
          [](const QString& folder) { return QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); })
    , m_chooseCopyTarget([](QWidget* owner, const QString& suggested) {
        return QFileDialog::getSaveFileName(owner, QStringLiteral("Save a Copy"), suggested);
    })
{
    setObjectName(QStringLiteral("shareSheetDialog"));
    setWindowTitle(QStringLiteral("Share"));
    // The dialog deletes itself once closed, so it must be created on the heap and its pointer not
    // used after that.
    setAttribute(Qt::WA_DeleteOnClose);

    const QFileInfo file(filePath);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(8);
    layout->addWidget(label(QStringLiteral("shareText"), text, 18, true));
    layout->addWidget(label(QStringLiteral("shareFileName"), file.fileName(), 15));
    auto* path =
        label(QStringLiteral("shareFilePath"), QDir::toNativeSeparators(file.absoluteFilePath()), 12);
    setTextColour(path, AppTheme::subtitleGrey());
    layout->addWidget(path);
    layout->addSpacing(8);

    auto* buttons = new QDialogButtonBox;
    auto add = [&](const char* name, const QString& caption, const char* icon,
                   void (ShareSheetDialog::*run)()) {
        // ActionRole buttons neither accept nor reject the dialog, so it stays open and the status
        // line can be read after the click.
        QPushButton* button = buttons->addButton(caption, QDialogButtonBox::ActionRole);
        button->setObjectName(QLatin1String(name));
        button->setIcon(MaterialIcons::icon(QLatin1String(icon), AppTheme::subtitleGrey(), 18));
        // Push buttons in a dialog are auto-default unless told otherwise; without this, Enter
        // could set off one of these actions.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, run);
    };
    add("openFolderButton", QStringLiteral("Open Folder"), "folder_open", &ShareSheetDialog::openFolder);
    add("copyPathButton", QStringLiteral("Copy Path"), "content_copy", &ShareSheetDialog::copyPath);
    add("saveCopyButton", QStringLiteral("Save a Copy…"), "save_alt", &ShareSheetDialog::saveCopy);
    QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("shareCloseButton"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // A hidden widget takes no room in the layout, so no gap shows under the buttons until
    // setStatus reveals it.
    m_status->hide();
    layout->addWidget(m_status);
    setMinimumWidth(460);
}

QString ShareSheetDialog::status() const
{
    return m_status->text();
}

void ShareSheetDialog::setStatus(const QString& text, bool failed)
{
    setTextColour(m_status, failed ? AppTheme::red() : AppTheme::subtitleGrey());
    m_status->setText(text);
    m_status->show();
}

void ShareSheetDialog::openFolder()
{
    // This is the directory that holds the file: /data/out/log.db gives /data/out. The opener's
    // result then decides which of the two messages appears.
    const QString folder = QFileInfo(m_filePath).absolutePath();
    if (m_openFolder(folder))
        setStatus(QStringLiteral("Folder opened."), false);
    else
        setStatus(QStringLiteral("The folder could not be opened: ") + QDir::toNativeSeparators(folder),
                  true);
}

void ShareSheetDialog::copyPath()
{
    // Qt keeps paths with forward slashes; on Windows C:/out/log.db is copied as C:\out\log.db,
    // the form other programs there expect.
    QGuiApplication::clipboard()->setText(QDir::toNativeSeparators(QFileInfo(m_filePath).absoluteFilePath()));
    setStatus(QStringLiteral("Path copied."), false);
}

void ShareSheetDialog::saveCopy()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The chooser starts in the documents folder with the file's present name filled in.
    const QString suggested = QDir(documents).filePath(QFileInfo(m_filePath).fileName());
    const QString target = m_chooseCopyTarget(this, suggested);
    // An empty path means that the user cancelled; the earlier status stays as it was.
    if (target.isEmpty())
        return;
    // Both sides are made absolute first, so a relative path to the same file is recognised too.
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(m_filePath).absoluteFilePath()) {
        setStatus(QStringLiteral("That is the file itself; choose another place."), true);
        return;
    }
    // A shared database can be large: the copy runs off the UI thread.
    QtFuture::makeReadyFuture()
        .then(QtFuture::Launch::Async,
              [source = m_filePath, target] {
                  // This step holds its own copies of both paths and never touches the dialog, so
                  // closing the dialog during a long copy does not disturb it.
                  QDir().mkpath(QFileInfo(target).absolutePath());
                  // Often onto a stick or card that is pulled out once the message says so.
                  copyFileAtomically(source, target, Durability::OnDisk);
              })
        .then(this,
              [this, target] {
                  // Runs on the dialog's thread, where widgets may be changed. With the dialog as
                  // context, Qt drops this step if the dialog is destroyed first, so a late result
                  // never reaches a dead object.
                  setStatus(QStringLiteral("Saved a copy to ") + QDir::toNativeSeparators(target), false);
              })
        .onFailed(this, [this](const std::exception& error) {
            // An exception thrown in the worker skips the success step and arrives here, again on
            // the dialog's thread.
            setStatus(QStringLiteral("The copy could not be saved: ") + failureText(error), true);
        });
}
