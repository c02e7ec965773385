#pragma once

#include <QString>

class QLabel;

// A packaged animated picture (GIF), centred in its label and playing from the moment it is made.
QLabel* animatedPicture(const QString& objectName, const QString& resource);
