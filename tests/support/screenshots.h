#pragma once

#include "shell/my_app.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

// What every screenshot program starts with: the app's look, and the folder its pictures go to
// (named on the command line, the working folder by default), made when missing.
inline QString prepareScreenshots(QApplication& app, int argc, char* argv[])
{
    MyApp::applyTheme(app);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(dir);
    return dir;
}

// Saves the window's picture once pending events have run, with a popup painted where it stands
// over the window: a popup or dialog is a window of its own and not in the window's picture.
inline void saveScreenshot(QWidget& window, const QString& dir, const QString& name, QWidget* popup = nullptr)
{
    QCoreApplication::processEvents();
    QPixmap picture = window.grab();
    if (popup) {
        QPainter painter(&picture);
        painter.drawPixmap(popup->geometry().topLeft() - window.geometry().topLeft(), popup->grab());
    }
    picture.save(QDir(dir).filePath(name));
}
