#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// A picture of the app's resources fitted into a box of units, with as many pixels as the screen
// has for it: sharp on a high-density screen (from a source drawn large enough) and smoothly
// reduced on an ordinary one. A picture that cannot be read gives an empty pixmap.
QPixmap fittedPicture(const QString& resource, const QSize& box, qreal devicePixelRatio);
