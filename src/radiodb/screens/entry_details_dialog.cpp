#include "radiodb/screens/entry_details_dialog.h"

#include "radiodb/screens/callsign_photo_view.h"
#include "ui/app_theme.h"
#include "ui/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int kPadding = 24;
constexpr int kWidth = 340;
constexpr int kSpacing = 16;
// Share of the window's height the dialog may take before its content scrolls.
constexpr double kMaxHeightShare = 0.85;
} // namespace

EntryDetailsDialog::EntryDetailsDialog(const QString& title, const QStringList& lines, const QUrl& photoUrl,
                                       HttpClient& http, QWidget* parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint)
    , m_title(plainLabel(title))
    , m_photo(new CallsignPhotoView(http))
    , m_scroll(new QScrollArea)
{
    setObjectName(QStringLiteral("entryDetailsDialog"));
    setWindowTitle(title);
    setAccessibleName(title);
    // The click that closes the dialog from beside it must not also tap what lies there.
    setAttribute(Qt::WA_NoMouseReplay);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, AppTheme::darkText());
    setPalette(white);
    setAutoFillBackground(true);

    m_title->setObjectName(QStringLiteral("detailsTitle"));
    m_title->setFont(AppTheme::font(20, true));
    m_title->setWordWrap(true);
    m_title->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("detailsContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kPadding, 0, kPadding, 0);
    column->setSpacing(6);
    column->addWidget(m_photo, 0, Qt::AlignHCenter);
    column->addSpacing(10);
    for (const QString& line : lines) {
        auto* label = plainLabel(line);
        label->setObjectName(QStringLiteral("detailsLine"));
        label->setFont(AppTheme::font(16));
        label->setWordWrap(true);
        // Callsigns, IDs and frequencies are worth copying.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(label);
        m_lines << label;
    }
    column->addStretch(1);

    m_scroll->setWidget(content);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* close = m_close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("detailsCloseButton"));
    close->setDefault(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setFont(AppTheme::font(15, true));
    close->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; border: none; "
                       "border-radius: 4px; padding: 8px 12px; }"
                       "QPushButton:hover, QPushButton:focus { background: rgba(68, 138, 255, 30); }"
                       "QPushButton:pressed { background: rgba(68, 138, 255, 60); }")
            .arg(AppTheme::blueAccent().name()));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(kPadding, 0, kPadding / 2, 0);
    actions->addStretch(1);
    actions->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, kPadding, 0, kPadding / 2);
    layout->setSpacing(kSpacing);
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(kPadding, 0, kPadding, 0);
    titleRow->addWidget(m_title);
    layout->addLayout(titleRow);
    layout->addWidget(m_scroll, 1);
    layout->addLayout(actions);

    // A taller photo than the stand-in makes the dialog grow to show it.
    connect(m_photo, &CallsignPhotoView::settled, this, [this] {
        if (isVisible())
            fitToWindow();
    });
    m_photo->setPhotoUrl(photoUrl);
    close->setFocus();
}

QString EntryDetailsDialog::title() const
{
    return m_title->text();
}

QStringList EntryDetailsDialog::lines() const
{
    QStringList texts;
    for (const QLabel* label : m_lines)
        texts << label->text();
    return texts;
}

void EntryDetailsDialog::fitToWindow()
{
    // Centred over the window that opened it, as tall as the content wants up to a share of it.
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area = owner ? owner->geometry() : screen()->availableGeometry();
    const int width = std::min(kWidth, std::max(CallsignPhotoView::kWidth + 2 * kPadding, area.width() - 32));
    const QLayout* content = m_scroll->widget()->layout();
    const int contentHeight = content->hasHeightForWidth() ? content->totalHeightForWidth(width)
                                                           : content->totalSizeHint().height();
    const int chrome = kPadding + m_title->heightForWidth(width - 2 * kPadding) + 2 * kSpacing +
                       m_close->sizeHint().height() + kPadding / 2;
    const int height = std::min(chrome + contentHeight, std::max(200, int(area.height() * kMaxHeightShare)));
    setGeometry(QRect(area.center().x() - width / 2, area.center().y() - height / 2, width, height));
}

void EntryDetailsDialog::showEvent(QShowEvent* event)
{
    fitToWindow();
    // The window below is dimmed while the dialog is up, so the eye goes to the dialog.
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr; owner && !m_scrim) {
        m_scrim = new QWidget(owner);
        m_scrim->setObjectName(QStringLiteral("detailsScrim"));
        m_scrim->setAttribute(Qt::WA_StyledBackground);
        m_scrim->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_scrim->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 90);"));
        m_scrim->setGeometry(owner->rect());
        m_scrim->show();
        m_scrim->raise();
    }
    QDialog::showEvent(event);
}

void EntryDetailsDialog::hideEvent(QHideEvent* event)
{
    delete m_scrim;
    QDialog::hideEvent(event);
}

void EntryDetailsDialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // A popup has no window frame: a fine edge sets it off from the screen below.
    QPainter painter(this);
    painter.setPen(AppTheme::popupEdge());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
