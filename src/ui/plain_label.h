#pragma once

#include <QString>

class QLabel;
class QWidget;

// Callsigns, names, comments and notices come from the database, the network and the user; a QLabel
// would take any of them that looks like HTML as rich text. Every label of the app therefore shows
// its text as it is: "<b>59</b>" reads as typed.
QLabel* plainLabel(const QString& text = {}, QWidget* parent = nullptr);

// Tool tips have no text format of their own; the text is escaped so that it shows as it is too.
void setPlainToolTip(QWidget* widget, const QString& text);
