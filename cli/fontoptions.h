#pragma once
// Options the font subcommands share: the font directory and loading the library from it.

#include <QString>
#include <QStringList>

namespace fontoptions {

// The value after `name` ("--font-dir DIR" or "--font-dir=DIR"), removed from the list; `fallback` when
// absent.
QString takeValue(QStringList &arguments, const QString &name, const QString &fallback = QString());
bool takeFlag(QStringList &arguments, const QString &name);

// --font-dir, else font_Dir of Main_Config.ini, else ":/font"; the library is loaded from it.
QString loadLibrary(QStringList &arguments);

} // namespace fontoptions
