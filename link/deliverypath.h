#pragma once
// Where a printer may deliver a file to this station: only into folders the
// station itself hands out (the system temporary directory and the local
// message folder). A path is judged after separators, "..", and symbolic
// links of its folder are resolved, so none of them can lead it outside.

#include <QString>
#include <QStringList>

namespace deliverypath {

// The folders deliveries may land in by default: the system temporary
// directory and the message folder of the base directory.
QStringList defaultRoots();

// The resolved absolute path for a delivery to `path`, or an empty string
// when it is not absolute, its folder does not exist, or it lies outside
// every root (the root folders themselves included as parents).
QString resolve(const QString &path, const QStringList &roots);

} // namespace deliverypath
