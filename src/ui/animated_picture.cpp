/*
 * Plays a packaged animation in a label; the movie is made the label's child because setMovie does
 * not take ownership of it.
 */
#include "ui/animated_picture.h"

#include "ui/plain_label.h"

#include <QLabel>
#include <QMovie>

QLabel* animatedPicture(const QString& objectName, const QString& resource)
{
    QLabel* picture = plainLabel();
    picture->setObjectName(objectName);
    auto* movie = new QMovie(resource, QByteArray(), picture);
    picture->setMovie(movie);
    picture->setAlignment(Qt::AlignCenter);
    movie->start();
    return picture;
}
