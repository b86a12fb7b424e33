#pragma once
// The JSON form of a message file used by "cijtool msg": the records that
// matter to an operator member by member, every field, and the raw record
// blocks so that a description turns back into the very same file.

#include "files/messagecontent.h"

#include <QJsonObject>
#include <QString>

namespace messagejson {

QJsonObject toJson(const MessageContent &content);

// Builds content from a description. Raw blocks, when present, are the
// starting point; the members named in the description are laid over them.
// Returns an empty string on success, otherwise what is wrong.
QString fromJson(const QJsonObject &json, MessageContent &content);

// Field kinds by name ("text", "counter", "datetime", "shift", "bitmap",
// "usbdata", "netdata", "barcode"); -1 for an unknown name.
int kindFromName(const QString &name);
QString kindName(int kind);

} // namespace messagejson
