#include "radiodb/screens/callsign_photo_view.h"

#include "platform/http_client.h"
#include "ui/app_theme.h"

#include <QPainter>
#include <QPainterPath>

CallsignPhotoView::CallsignPhotoView(HttpClient& http, QWidget* parent)
    : QWidget(parent)
    , m_http(http)
{
    setObjectName(QStringLiteral("callsignPhoto"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // No image is held yet, so this gives the 250 by 250 square that imageSize returns for a null
    // image.
    setFixedSize(sizeHint());
}

QImage CallsignPhotoView::placeholder()
{
    return QImage(QStringLiteral(":/images/radiooperator.png"));
}

QImage CallsignPhotoView::notYetPicture()
{
    return QImage(QStringLiteral(":/images/not-yet.png"));
}

void CallsignPhotoView::setPhotoUrl(const QUrl& url)
{
    const quint64 request = ++m_request;
    if (url.isEmpty() || !url.isValid()) {
        display(placeholder(), State::Placeholder);
        return;
    }
    m_state = State::Loading;
    m_image = QImage();
    setAccessibleName(QStringLiteral("Loading photo"));
    update();
    m_http.get(url).then(this, [this, request](const HttpResponse& response) {
        // Only the latest address counts.
        if (request != m_request)
            return;
        // A failed answer and a body that cannot be read as an image both end as a null image, and
        // so in the same m_unloaded picture.
        const QImage photo = response.isOk() ? QImage::fromData(response.body) : QImage();
        if (photo.isNull())
            display(m_unloaded, State::Placeholder);
        else
            display(photo, State::Photo);
    });
}

void CallsignPhotoView::display(const QImage& image, State state)
{
    // A camera-sized photo is scaled once here rather than on every paint; twice the drawn size
    // keeps it sharp on high-density screens.
    const QSize sharp(2 * kWidth, 2 * kMaxHeight);
    // The limit is 500 by 640: a photo of 4000 by 3000 becomes 500 by 375, and a smaller one is
    // kept as it is.
    m_image = image.width() > sharp.width() || image.height() > sharp.height()
                  ? image.scaled(sharp, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                  : image;
    m_state = state;
    setAccessibleName(state == State::Photo ? QStringLiteral("Operator photo") : QStringLiteral("No photo"));
    // Must come after m_image is set, because sizeHint takes the height from it.
    setFixedSize(sizeHint());
    updateGeometry();
    update();
    emit settled();
}

QSize CallsignPhotoView::imageSize() const
{
    if (m_image.isNull())
        return QSize(kWidth, kWidth);
    // Fits the picture into 250 by 320, enlarging a small one: 500 by 375 gives 250 by 187, and
    // 400 by 800 gives 160 by 320.
    return m_image.size().scaled(kWidth, kMaxHeight, Qt::KeepAspectRatio);
}

QSize CallsignPhotoView::sizeHint() const
{
    return QSize(kWidth, imageSize().height());
}

void CallsignPhotoView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_image.isNull()) {
        // Loading: a quiet frame of the picture's size, so the dialog does not jump when it comes.
        QPainterPath frame;
        frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        painter.fillPath(frame, AppTheme::photoPlaceholder());
        painter.setPen(AppTheme::unselectedGrey());
        painter.setFont(AppTheme::font(14));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Loading photo…"));
        return;
    }
    const QSize size = imageSize();
    // A picture narrower than the widget is centred: one 160 wide starts at x 45.
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.drawImage(target, m_image);
}
