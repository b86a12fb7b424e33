#pragma once
// The base directory holds the configuration files, the message folder "bin",
// the translations and the date presets. It is the executable's directory
// unless the command line (--base-dir DIR) or the environment (CIJ_BASE_DIR)
// names another, so several stations and tests can run side by side.

#include <QString>
#include <QStringList>

namespace basedir {

QString path();
// Overrides the base directory for the rest of the run (an empty string restores the default).
void set(const QString &directory);
// Applies --base-dir DIR / --base-dir=DIR from the arguments, else CIJ_BASE_DIR.
void configureFrom(const QStringList &arguments);

QString file(const QString &relative);  // path() + "/" + relative
QString mainConfigFile();               // Main_Config.ini
QString appConfigFile();                // appconfig.ini
QString messageFolder();                // bin
QString scratchFolder();                // bin/Download_NoSave
QString translationsFolder();           // translations

} // namespace basedir
