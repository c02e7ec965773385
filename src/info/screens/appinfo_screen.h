#pragma once

#include "info/app_info.h"
#include "ui/screen.h"

#include <QHash>
#include <QTimeZone>

class AppContext;
class InfoRowCard;

// The application info: the installed and published versions, where the database lies, and when
// it last changed here and upstream. Each card is filled by its own task; "Loading..." until then.
class AppInfoScreen : public Screen {
    Q_OBJECT
public:
    // zone: the one the upload time is shown in (the device's by default).
    explicit AppInfoScreen(AppContext& context, const QTimeZone& zone = QTimeZone::systemTimeZone(),
                           QWidget* parent = nullptr);

    // The text a card shows ("Loading..." while its task runs).
    QString cardText(AppInfo::Card card) const;

private:
    void _setText(AppInfo::Card card, const QString& text);

    QHash<AppInfo::Card, InfoRowCard*> m_cards;
};
