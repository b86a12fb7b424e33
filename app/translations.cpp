/*
 * Keeps the list of translation files and the single translator for the process. buildList fills a
 * list created on first use; fileFor picks a path from that list by language index; load swaps
 * translators. buildList has to run before fileFor or load can find anything.
 */
#include "app/translations.h"

#include "app/basedir.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QTranslator>
#include <memory>

namespace {
QStringList &storedList()
{
    static QStringList files;
    return files;
}
} // namespace

namespace translations {

QString suffixOf(int index)
{
    static const char *const suffixes[] = {"_en", "_zh", "_sa", "_it", "_es", "_pt", "_tr",
                                           "_ko", "_fa", "_vi", "_fr", "_bn", "_ru"};
    // Indexes outside the 13 entries give an empty suffix, which fileFor turns into an empty path.
    if (index < 0 || index >= int(sizeof suffixes / sizeof suffixes[0]))
        return QString();
    return QString::fromLatin1(suffixes[index]);
}

const QStringList &buildList()
{
    QStringList files;
    const QDir folder(basedir::translationsFolder());
    const QStringList names =
        folder.entryList({QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        files << folder.absoluteFilePath(name);
        qDebug() << "transfilename===" << files.last();
    }
    storedList() = files;
    return storedList();
}

const QStringList &list()
{
    return storedList();
}

QString fileFor(int index)
{
    const QString suffix = suffixOf(index);
    if (suffix.isEmpty())
        return QString();
    for (const QString &path : storedList()) {
        // Matching is by substring anywhere in the absolute path: index 1 returns the first sorted
        // path that contains both "_zh" and "qmt_".
        if (path.contains(suffix, Qt::CaseSensitive) &&
            path.contains(QLatin1String("qmt_"), Qt::CaseSensitive))
            return path;
    }
    return QString();
}

namespace {
std::unique_ptr<QTranslator> &current()
{
    static std::unique_ptr<QTranslator> instance = std::make_unique<QTranslator>();
    return instance;
}
} // namespace

QTranslator &translator()
{
    return *current();
}

bool load(int index)
{
    const QString path = fileFor(index);
    if (path.isEmpty())
        return false;
    // Loaded aside first: a file that fails to load leaves the current language in place.
    auto loaded = std::make_unique<QTranslator>();
    if (!loaded->load(path))
        return false;
    // The old translator leaves the application before the pointer is replaced, so the application
    // never holds a deleted translator.
    QCoreApplication::removeTranslator(current().get());
    current() = std::move(loaded);
    return QCoreApplication::installTranslator(current().get());
}

} // namespace translations
