#pragma once
// The custom date presets and the operator's own default, both kept for the
// whole run. "DTpara" beside the program holds the five preset records (the
// first three are offered); "DTusercostum" holds the operator's default and
// is made from the first preset when it is missing. Each file is one byte
// array in the data-stream format: a 32-bit big-endian count, then the bytes.

#include "app/records.h"

#include <QByteArray>
#include <QString>

struct CustomDatePresets
{
    static constexpr int kCount = 5;
    static constexpr int kSystemDefault = 0;
    static constexpr int kSystemDefaultUppercase = 1;
    static constexpr int kIsoDefault = 2;

    CustomDateRecord preset[kCount]{};
    CustomDateRecord userDefault{};
};

namespace customdatepresets {

// The records loaded at start-up (zero until then).
CustomDatePresets &presets();

QString presetFile(); // DTpara in the base directory
QString userFile();   // DTusercostum in the base directory

// Start-up: reads DTpara, then DTusercostum, creating it when missing. Missing
// bytes of either file count as zero.
void load();
// Writes the user default record to DTusercostum (replacing its content).
bool saveUserDefault();

// The byte array of such a file; the bytes present when the file is shorter
// than its count says. Empty when the file cannot be read.
QByteArray readByteArrayFile(const QString &path);
bool writeByteArrayFile(const QString &path, const QByteArray &bytes);

// The preset file's content as shipped: "System Default", "System
// Default(Uppercase)", "ISO Default" and two unused zero records.
QByteArray shippedPresetBytes();
CustomDateRecord systemDefault();
CustomDateRecord systemDefaultUppercase();
CustomDateRecord isoDefault();

} // namespace customdatepresets
