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

// The registry roots a key path is taken from. Only the current user's settings have a store here.
enum class Root { CurrentUser, LocalMachine };

// A value by its full key path (Software\Velk Corporation\<title>\<section>): a text up to its first
// NUL, a number as decimal text; empty for a missing value, a value that takes more than 1023 bytes
// of code page 932 (it does not fit the 1024-byte buffer with its NUL), a value of another kind
// (binary data, a list) or a key outside the store.
QString ReadRegValue(Root root, const QString &keyPath, const QString &name);
// Writes a text value under a full key path, creating the key; false when it could not be stored.
bool WriteRegString(Root root, const QString &keyPath, const QString &name, const QString &text);

}  // namespace mdlRegControl

namespace platform::settings {

// The folder holding the INI files (OSTREL_SETTINGS_DIR overrides the per-user default).
QString storageFolder();
// Tests point the store at a temporary folder; an empty text goes back to the normal rule.
void setStorageFolder(const QString &folder);
// The INI file of a title. Titles, sections and value names match in any letter case, as registry
// keys do: a file, section or value already stored keeps its own spelling when written again. A
// hand-edited file may hold one value in several spellings: a write keeps the one a read finds and
// removes the others, a removal removes them all.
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
