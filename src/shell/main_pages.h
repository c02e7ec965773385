#pragma once

#include "ui/bottom_navigation_bar.h"

#include <QList>

class AppContext;
class Navigator;
class QWidget;

// The six tabs of the main window in page order, and the one place that builds their pages:
// each subsystem's page takes its slot here when it lands.
QList<BottomNavigationBar::Item> mainTabs();
QWidget* createMainPage(int index, AppContext& context, Navigator& navigator);
