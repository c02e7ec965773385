#include "logbook/screens/qso_details_dialog.h"

#include "logbook/qso_display.h"
#include "radiodb/screens/callsign_photo_view.h"
#include "ui/app_theme.h"
#include "ui/plain_label.h"
#include "ui/text_colour.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

QsoDetailsDialog::QsoDetailsDialog(const QSO& qso, const QUrl& photoUrl, HttpClient& http, QWidget* parent)
    : QDialog(parent)
    , m_photo(new CallsignPhotoView(http))
{
    setObjectName(QStringLiteral("qsoDetailsDialog"));
    setWindowTitle(qso.callsign);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* title = plainLabel(qso.callsign);
    title->setObjectName(QStringLiteral("detailsTitle"));
    title->setFont(AppTheme::font(20, true));

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(m_photo, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    for (const auto& [label, value] : QsoDisplay::detailRows(qso))
        column->addWidget(_detailRow(label, value));
    column->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* buttons = new QDialogButtonBox;
    QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("detailsClose"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(title);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);
    setMinimumWidth(340);

    m_content = content;
    m_chrome = title->sizeHint().height() + buttons->sizeHint().height() + 20 + 16 + 2 * 12;
    // The picture's height is known once it is in place.
    connect(m_photo, &CallsignPhotoView::settled, this, &QsoDetailsDialog::fitToContents);
    fitToContents();
    m_photo->setPhotoUrl(photoUrl);
}

void QsoDetailsDialog::fitToContents()
{
    // Tall enough for the picture and every row; longer contents scroll.
    resize(std::max(width(), 400), std::min(m_content->sizeHint().height() + m_chrome, kMaxHeight));
}

QWidget* QsoDetailsDialog::_detailRow(const QString& label, const QString& value)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("detailRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(8);
    auto* name = plainLabel(label);
    name->setObjectName(QStringLiteral("detailLabel"));
    name->setFont(AppTheme::font(15, true));
    auto* text = plainLabel(value);
    text->setObjectName(QStringLiteral("detailValue"));
    text->setFont(AppTheme::font(15));
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setTextColour(text, AppTheme::detailText());
    layout->addWidget(name, 0, Qt::AlignTop);
    layout->addWidget(text, 1);
    return row;
}
