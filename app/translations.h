#pragma once
// The translation list (every "*.qm" of the translations folder, sorted by
// name) and the one translator of the run.

#include <QString>
#include <QStringList>

class QTranslator;

namespace translations {

// Suffix of a language index ("_en", "_zh", …); empty outside 0..12.
QString suffixOf(int index);

// Builds the list from the base directory's translations folder; returns it.
const QStringList &buildList();
const QStringList &list();

// The first listed file whose path contains both the suffix of `index` and
// "qmt_", or an empty string.
QString fileFor(int index);

// Loads that file into the translator and installs it again so the change
// shows at once. A missing file leaves the current translation in place.
bool load(int index);

QTranslator &translator();

} // namespace translations
