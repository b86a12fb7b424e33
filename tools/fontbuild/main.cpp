// fontbuild: writes the default font directory of the station.
//
//   fontbuild --out DIR --designs DIR [--usa] [--sheet] [--ascii-table FILE.cpp]

#include "fontset.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FontSet::Options options;
    // mid(1) drops the program name, leaving only the options.
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // An option that takes a value is accepted only when another argument follows it. As the
        // last argument it falls through to the usage branch, as any unknown argument does.
        if (a == QLatin1String("--out") && i + 1 < args.size())
            options.outDir = args.at(++i);
        else if (a == QLatin1String("--designs") && i + 1 < args.size())
            options.designDir = args.at(++i);
        else if (a == QLatin1String("--ascii-table") && i + 1 < args.size())
            options.asciiTableSource = args.at(++i);
        else if (a == QLatin1String("--usa"))
            options.usa = true;
        else if (a == QLatin1String("--sheet"))
            options.sheets = true;
        else {
            std::fprintf(stderr, "usage: fontbuild --out DIR --designs DIR [--usa] [--sheet] [--ascii-table FILE]\n");
            return 2;
        }
    }
    // Both directories are required. The exit code is 2 for a usage error, 1 when build() fails
    // and 0 on success.
    if (options.outDir.isEmpty() || options.designDir.isEmpty()) {
        std::fprintf(stderr, "usage: fontbuild --out DIR --designs DIR [--usa] [--sheet] [--ascii-table FILE]\n");
        return 2;
    }
    FontSet set(options);
    return set.build() ? 0 : 1;
}
