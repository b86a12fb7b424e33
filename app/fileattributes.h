#pragma once
// The hidden attribute of a folder. Windows keeps it on the file itself;
// elsewhere file managers honour a ".hidden" list in the parent folder,
// which is what this writes.

#include <QString>

namespace fileattributes {

bool setHidden(const QString &path);
bool isHidden(const QString &path);

} // namespace fileattributes
