/*
 * Scales a picture to the screen's real pixels.
 */
#include "ui/fitted_picture.h"

QPixmap fittedPicture(const QString& resource, const QSize& box, qreal devicePixelRatio)
{
    const QPixmap source(resource);
    if (source.isNull())
        return {};
    // A box of 100 by 50 at ratio 2 allows 200 by 100 pixels, shown as 100 by 50 units.
    QPixmap fitted = source.scaled(box * devicePixelRatio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    fitted.setDevicePixelRatio(devicePixelRatio);
    return fitted;
}
