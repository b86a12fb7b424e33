// Writes the custom date preset file "DTpara" that ships beside the programs.
// Usage: dtpara OUT

#include "dynamic/customdatepresets.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: dtpara OUT\n";
        return 2;
    }
    if (!customdatepresets::writeByteArrayFile(arguments.at(1), customdatepresets::shippedPresetBytes())) {
        QTextStream(stderr) << "cannot write " << arguments.at(1) << '\n';
        return 1;
    }
    return 0;
}
