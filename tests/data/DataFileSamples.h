#pragma once

// Whole company data files of every edition for the file commands and dialogs, built by hand from
// the documented layouts (the field-by-field fixtures), with the company's name, reading and current
// fiscal period set to chosen texts.

#include <QByteArray>
#include <QString>

namespace samples {

enum class Edition { V98, V40, V41, V50, V80, V81, V90, V91, V92 };

inline constexpr Edition AllEditions[] = {Edition::V98, Edition::V40, Edition::V41, Edition::V50, Edition::V80,
                                          Edition::V81, Edition::V90, Edition::V91, Edition::V92};

const char *EditionName(Edition e);

struct Company {
    QString name;
    QString kana;
    QString period;  // number of the current fiscal period
    QString end;     // its last day as stored
};

// The file bytes of an edition. The '98 edition keeps no company record: its texts are not used.
QByteArray SampleFile(Edition edition, const Company &company = Company());

// A header of a format the program does not read: 9.3 (newer) or a foreign magic text.
QByteArray NewerFile();
QByteArray ForeignFile();

// Replaces the String whose text is tag (with its 16-bit length) by text; fails the test when the tag
// is not there.
QByteArray ReplaceText(QByteArray bytes, const QString &tag, const QString &text);

// Writes bytes to path; false when it could not.
bool WriteFile(const QString &path, const QByteArray &bytes);
QByteArray ReadFile(const QString &path);

}  // namespace samples
