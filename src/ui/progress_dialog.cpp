#include "ui/progress_dialog.h"

#include "ui/app_theme.h"
#include "ui/plain_label.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int kBarSteps = 1000;
}

ProgressDialog::ProgressDialog(const QString& message, qint64 done, qint64 total, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_message(plainLabel(message))
    , m_bar(new QProgressBar)
    , m_count(plainLabel())
{
    setObjectName(QStringLiteral("progressDialog"));
    setModal(true);
    setAutoFillBackground(true);
    setStyleSheet(
        QStringLiteral("ProgressDialog { background: white; border: 1px solid %1; border-radius: 8px; }")
            .arg(AppTheme::dialogBorder().name()));

    m_message->setFont(AppTheme::font(16));
    m_message->setWordWrap(true);
    // Wide enough for "Updating radioidmaps database..." on one line, as on a phone's width.
    m_message->setMinimumWidth(288);
    m_bar->setRange(0, kBarSteps);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(6);
    m_count->setObjectName(QStringLiteral("progressCount"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(16);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_message);
    layout->addWidget(m_bar);
    layout->addWidget(m_count);
    updateProgress(done, total);
}

void ProgressDialog::updateProgress(qint64 done, qint64 total)
{
    // An unknown or empty total leaves the bar empty rather than dividing by it.
    m_bar->setValue(total < 1 ? 0 : int(std::clamp<qint64>(done * kBarSteps / total, 0, kBarSteps)));
    m_count->setText(QString::number(done) + QLatin1String(" / ") + QString::number(total));
}

QString ProgressDialog::message() const
{
    return m_message->text();
}

QString ProgressDialog::countText() const
{
    return m_count->text();
}

int ProgressDialog::barValue() const
{
    return m_bar->value();
}

void ProgressDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void ProgressDialog::reject()
{
    // Only the screen closes it, with done(); a stray Escape or close request does nothing.
}
