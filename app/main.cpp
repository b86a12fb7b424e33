/*
 * Sets the base directory from the arguments before start-up reads any file, then runs the event
 * loop.
 */
#include "app/basedir.h"
#include "mainwindow/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    basedir::configureFrom(QCoreApplication::arguments());
    EditorStartup startup;
    startup.start();
    return QApplication::exec();
}
