#pragma once

#include <QString>

// Settings stored as text values, one section per key, as the program always kept them. They live in
// INI files under the maker's name, one file per title ("Ostrel", "Talvor", the sibling product's).
namespace mdlRegControl {

// The value's text when it is non-empty, else defaultText. Never fails.
QString GetSetting(const QString &title, const QString &section, const QString &name,
                   const QString &defaultText = QString());
// Writes the text; failures are ignored.
void SaveSetting(const QString &title, const QString &section, const QString &name, const QString &text);
// Removes a value (used where a list is rewritten from scratch).
void DeleteSetting(const QString &title, const QString &section, const QString &name);

}  // namespace mdlRegControl

namespace platform::settings {

// The folder holding the INI files (OSTREL_SETTINGS_DIR overrides the per-user default).
QString storageFolder();
// Tests point the store at a temporary folder; an empty text goes back to the normal rule.
void setStorageFolder(const QString &folder);
// The INI file of a title.
QString fileForTitle(const QString &title);

// While one lives, writes are kept in memory (reads see them at once) and each file is written once,
// when the last batch ends: every write on its own goes to the disk, and the hundred-odd values a
// quit stores took seconds that way.
class WriteBatch {
public:
    WriteBatch();
    ~WriteBatch();
    WriteBatch(const WriteBatch &) = delete;
    WriteBatch &operator=(const WriteBatch &) = delete;
};

}  // namespace platform::settings
