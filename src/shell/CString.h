#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// An ordered list of texts, each kept under itself as its key; keys compare without regard to
// letter case. Used to notice a code entered twice: Add answers false for a key already present.
class CString {
public:
    CString() = default;
    ~CString();
    CString(const CString &) = delete;
    CString &operator=(const CString &) = delete;

    // Adds key. before / after (when valid): a text names the item to insert before / after; a number
    // 1..Count is a position; any other number appends. Without either, appends. False for an empty
    // key, a key already present, or a before/after text that names no item.
    bool Add(const QString &key, const QVariant &before = QVariant(), const QVariant &after = QVariant());
    bool FindKey(const QString &key) const;
    // The item at a 1-based position or under a key; an empty text when there is none.
    QString Item(const QVariant &indexOrKey) const;
    int Count() const { return int(m_items.size()); }
    // Removes the item at a 1-based position or under a key; nothing happens when there is none.
    void Remove(const QVariant &indexOrKey);
    void Clear();

    QStringList::const_iterator begin() const { return m_items.cbegin(); }
    QStringList::const_iterator end() const { return m_items.cend(); }

    // Notifications; no window listens to them, so they are plain callbacks.
    std::function<void(const QString &)> Added;
    std::function<void(const QString &)> Removed;
    std::function<void()> Cleared;

private:
    qsizetype indexOf(const QVariant &indexOrKey) const;
    qsizetype indexOfKey(const QString &key) const;

    QStringList m_items;
};
