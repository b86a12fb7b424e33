// printer-sim: a virtual printer on one address of this machine, for tests
// and for trying the station without a printer.

#include "printersim.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    QTextStream err(stderr);
    if (arguments.contains(QLatin1String("--help")) || arguments.isEmpty()) {
        err << SimOptions::usage();
        return arguments.isEmpty() ? 2 : 0;
    }
    SimOptions options;
    QString error;
    if (!SimOptions::parse(arguments, &options, &error)) {
        err << "printer-sim: " << error << "\n" << SimOptions::usage();
        return 2;
    }
    PrinterSim printer(options);
    if (!printer.start(&error)) {
        err << "printer-sim: " << error << "\n";
        return 1;
    }
    return application.exec();
}
