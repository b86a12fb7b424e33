#pragma once
// Where message files live and what a message may be called. Messages are
// "<base>/bin/<name>.bin"; the name never carries the extension.

#include <QString>

class MessageNames
{
public:
    // "<base>/bin/<name>.bin"
    static QString pathForName(const QString &name);
    // The scratch file of the unsaved-changes test: thirteen blanks and ".bin".
    static QString scratchPath();
    // Copy of an unsaved message for sending: "<base>/bin/Download_NoSave/<name>.bin".
    static QString sendCopyPath(const QString &name);
    // The name of a message file path: its file name without ".bin".
    static QString nameOfPath(const QString &path);

    // A name the operator may give: not empty, no extension, nothing that
    // leads out of the message folder (no folder separators, no "." or
    // ".."), none of the characters Windows refuses in file names and no
    // control characters.
    static bool isValid(const QString &name);
    // "New%1" with the smallest n >= 0 that no "New*.bin" in the message folder uses.
    static QString proposeNew();
};
