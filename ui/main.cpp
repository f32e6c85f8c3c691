#include "startup.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Radixel"));
    QApplication::setApplicationVersion(QStringLiteral("1.01"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/radixel.xpm")));
    QGuiApplication::setDesktopFileName(QStringLiteral("radixel"));
    // Start-up decides when the program ends: between the title window and the
    // converter window no window is open for a moment.
    QApplication::setQuitOnLastWindowClosed(false);

    radixel::Startup startup;
    QObject::connect(&startup, &radixel::Startup::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    startup.start();
    return app.exec();
}
