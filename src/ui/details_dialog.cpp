#include "ui/details_dialog.h"

#include "ui/action_button.h"
#include "ui/app_theme.h"
#include "ui/long_text_view.h"
#include "ui/plain_label.h"
#include "ui/text_colour.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int kPadding = 24;
// The fine edge drawn around the dialog: its content stays inside it, so that a scroll bar or a
// long line does not paint over it.
constexpr int kEdge = 1;
constexpr int kWidth = 340;
constexpr int kSpacing = 16;
// Share of the window's height the dialog may take before its content scrolls.
constexpr double kMaxHeightShare = 0.85;
// The whole of a long value shows in a view of its own, this tall, that scrolls.
constexpr int kLongTextHeight = 240;
// Selected by mouse and by keys, and copied by Ctrl+C or the context menu's Copy.
constexpr Qt::TextInteractionFlags kSelectable = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
} // namespace

DetailsDialog::DetailsDialog(const QString& title, QWidget* parent)
    // A window of its own rather than a popup: popups close whenever the app loses the focus, and
    // the dialog must outlast a link it opened in the browser or a switch to another app.
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_title(plainLabel(title))
    , m_scroll(new QScrollArea)
    , m_close(textButton(QStringLiteral("detailsCloseButton"), QStringLiteral("Close")))
    , m_maximumWidth(kWidth)
{
    setWindowTitle(title);
    setAccessibleName(title);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, AppTheme::darkText());
    setPalette(white);
    setAutoFillBackground(true);

    m_title->setObjectName(QStringLiteral("detailsTitle"));
    m_title->setFont(AppTheme::font(20, true));
    m_title->setWordWrap(true);
    m_title->setTextInteractionFlags(kSelectable);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("detailsContent"));
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(kPadding - kEdge, 0, kPadding - kEdge, 0);
    m_column->setSpacing(6);
    m_column->addStretch(1);

    m_scroll->setWidget(content);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(kPadding - kEdge, 0, kPadding / 2 - kEdge, 0);
    actions->addStretch(1);
    actions->addWidget(m_close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kEdge, kPadding, kEdge, kPadding / 2);
    layout->setSpacing(kSpacing);
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(kPadding - kEdge, 0, kPadding - kEdge, 0);
    titleRow->addWidget(m_title);
    layout->addLayout(titleRow);
    layout->addWidget(m_scroll, 1);
    layout->addLayout(actions);
    m_close->setFocus();
}

DetailsDialog::~DetailsDialog()
{
    // A dialog that goes with its screen while still open must not leave the window dimmed.
    delete m_scrim;
}

QString DetailsDialog::title() const
{
    return m_title->text();
}

QStringList DetailsDialog::lines() const
{
    QStringList texts;
    for (const QLabel* label : m_lines)
        texts << label->text();
    return texts;
}

QLabel* DetailsDialog::addLine(const QString& text)
{
    auto* label = plainLabel(LongText::preview(text));
    label->setObjectName(QStringLiteral("detailsLine"));
    label->setFont(AppTheme::font(16));
    label->setWordWrap(true);
    // Callsigns, IDs and frequencies are worth copying.
    label->setTextInteractionFlags(kSelectable);
    if (LongText::isLong(text)) {
        auto* whole = new QWidget;
        auto* layout = new QVBoxLayout(whole);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(label);
        offerWholeText(layout, label, text);
        addWidget(whole);
    } else {
        addWidget(label);
    }
    m_lines << label;
    return label;
}

QWidget* DetailsDialog::addRow(const QString& label, const QString& value)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("detailRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(8);
    auto* name = plainLabel(label);
    name->setObjectName(QStringLiteral("detailLabel"));
    name->setFont(AppTheme::font(15, true));
    auto* text = plainLabel(LongText::preview(value));
    text->setObjectName(QStringLiteral("detailValue"));
    text->setFont(AppTheme::font(15));
    text->setWordWrap(true);
    text->setTextInteractionFlags(kSelectable);
    setTextColour(text, AppTheme::detailText());
    layout->addWidget(name, 0, Qt::AlignTop);
    if (LongText::isLong(value)) {
        auto* column = new QVBoxLayout;
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(text);
        offerWholeText(column, text, value);
        layout->addLayout(column, 1);
    } else {
        layout->addWidget(text, 1);
    }
    addWidget(row);
    return row;
}

void DetailsDialog::offerWholeText(QVBoxLayout* column, QLabel* preview, const QString& text)
{
    // A label would lay out the whole value to measure it, on every resize: seconds for a
    // megabyte. It shows the start; the whole text waits in a view that lays out what is in sight.
    QPushButton* more = textButton(QStringLiteral("detailsShowAllButton"), QStringLiteral("Show all"));
    column->addWidget(more, 0, Qt::AlignLeft);
    connect(more, &QPushButton::clicked, this, [this, column, preview, more, text] {
        auto* view = new LongTextView(text);
        view->setFont(preview->font());
        view->setFixedHeight(kLongTextHeight);
        view->setPalette(preview->palette());
        column->replaceWidget(preview, view);
        preview->hide();
        more->hide();
        view->setFocus(Qt::OtherFocusReason);
        fitToWindow();
        // Once the column has been laid out anew, the view is scrolled into sight.
        QMetaObject::invokeMethod(
            this,
            [this, shown = QPointer<LongTextView>(view)] {
                if (shown)
                    m_scroll->ensureWidgetVisible(shown);
            },
            Qt::QueuedConnection);
    });
}

void DetailsDialog::addWidget(QWidget* widget, Qt::Alignment alignment)
{
    // Content goes above the stretch that keeps a short column at the top.
    m_column->insertWidget(m_column->count() - 1, widget, 0, alignment);
}

void DetailsDialog::addSpacing(int pixels)
{
    m_column->insertSpacing(m_column->count() - 1, pixels);
}

void DetailsDialog::fitToWindow()
{
    // Centred over the window that opened it, as tall as the content wants up to a share of it.
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area = owner ? owner->geometry() : screen()->availableGeometry();
    const int width =
        std::min(m_maximumWidth, std::max(m_minimumContentWidth + 2 * kPadding, area.width() - 32));
    const QLayout* content = m_scroll->widget()->layout();
    const int contentHeight = content->hasHeightForWidth() ? content->totalHeightForWidth(width - 2 * kEdge)
                                                           : content->totalSizeHint().height();
    const int chrome = kPadding + m_title->heightForWidth(width - 2 * kPadding) + 2 * kSpacing +
                       m_close->sizeHint().height() + kPadding / 2;
    const int height = std::min(chrome + contentHeight, std::max(200, int(area.height() * kMaxHeightShare)));
    setGeometry(QRect(area.center().x() - width / 2, area.center().y() - height / 2, width, height));
}

void DetailsDialog::open()
{
    // Not modal: the window below would swallow the click on its dimming that closes the dialog.
    setResult(0);
    show();
}

void DetailsDialog::done(int result)
{
    // The keys go back to the window below, to the widget that had them before; a dialog closed
    // while the app is in the background leaves the activation alone.
    const bool active = isActiveWindow();
    QDialog::done(result);
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr; owner && active)
        owner->activateWindow();
}

bool DetailsDialog::event(QEvent* event)
{
    // The back shortcuts of the screens below reach into a dialog they own: Escape would also go
    // back from the screen that opened it. Keys pressed here are the dialog's own.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QDialog::event(event);
}

bool DetailsDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A click beside the dialog closes it and goes no further: it must not also tap what lies there.
    if (watched == m_scrim && event->type() == QEvent::MouseButtonPress) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void DetailsDialog::showEvent(QShowEvent* event)
{
    fitToWindow();
    // The window below is dimmed while the dialog is up, so the eye goes to the dialog.
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr; owner && !m_scrim) {
        m_scrim = new QWidget(owner);
        m_scrim->setObjectName(QStringLiteral("detailsScrim"));
        m_scrim->setAttribute(Qt::WA_StyledBackground);
        m_scrim->installEventFilter(this);
        m_scrim->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 90);"));
        m_scrim->setGeometry(owner->rect());
        m_scrim->show();
        m_scrim->raise();
    }
    QDialog::showEvent(event);
}

void DetailsDialog::hideEvent(QHideEvent* event)
{
    // Later: the click on the dimming that closes the dialog is still being delivered to it.
    if (m_scrim) {
        m_scrim->hide();
        m_scrim->deleteLater();
    }
    QDialog::hideEvent(event);
}

void DetailsDialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // The dialog has no window frame: a fine edge sets it off from the screen below.
    QPainter painter(this);
    painter.setPen(AppTheme::popupEdge());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
