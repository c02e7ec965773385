#pragma once

#include <QDialog>
#include <functional>

class QLabel;

// The desktop's stand-in for a share sheet: it names the file, shows the accompanying text, and
// offers what a desktop user does with a file to pass on: open its folder, copy its path, or save
// a copy elsewhere.
class ShareSheetDialog : public QDialog {
    Q_OBJECT
public:
    ShareSheetDialog(const QString& filePath, const QString& text, QWidget* parent = nullptr);

    QString filePath() const { return m_filePath; }
    // What the last action did ("Path copied.", "Saved a copy to …"), as shown under the buttons.
    QString status() const;

    // The desktop's file manager and file dialog; tests put their own in.
    using FolderOpener = std::function<bool(const QString& folder)>;
    using CopyTargetChooser = std::function<QString(QWidget* parent, const QString& suggestedPath)>;
    void setFolderOpener(FolderOpener opener) { m_openFolder = std::move(opener); }
    void setCopyTargetChooser(CopyTargetChooser chooser) { m_chooseCopyTarget = std::move(chooser); }

    void openFolder();
    void copyPath();
    void saveCopy();

private:
    void setStatus(const QString& text, bool failed);

    QString m_filePath;
    QLabel* m_status;
    FolderOpener m_openFolder;
    CopyTargetChooser m_chooseCopyTarget;
};
