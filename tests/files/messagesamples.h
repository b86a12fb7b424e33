#pragma once
// Messages for the file tests: one field of each kind with records in use.

#include "files/messagecontent.h"

namespace samples {

FieldData textField(const QString &characters, int x = 0, int y = 0);
QImage picture(int width, int height, quint32 seed);
// A print parameter block that passes the validity limits.
printpara validPrint();
// One field of every kind, the records they show filled in.
MessageContent everyKind();

} // namespace samples
