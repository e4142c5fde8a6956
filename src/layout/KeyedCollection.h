#pragma once

#include <QHash>
#include <QString>
#include <algorithm>
#include <memory>
#include <vector>

namespace layout {

// Keys of the layout model compare without regard to letter case (Unicode case folding); full and
// half width and hiragana and katakana stay distinct.
inline QString foldKey(const QString &key) { return key.toCaseFolded(); }
inline bool sameKey(const QString &a, const QString &b) { return foldKey(a) == foldKey(b); }

// The ordered collection every part of the layout model uses: members at positions 1 to Count, each
// optionally under a unique key. Members are shared references; the collection never copies them.
// Keys are also held in a hash beside the list, so that a lookup or an Add under a key costs the same
// in a layout of thirty thousand sheets as in one of five.
//
// A collection that does not report failures (Reports = false) hands back the new member of an Add
// whose key is taken, without storing it; one that reports (the picture and circle collections)
// returns null from such an Add instead. Item of an absent position or key is null and Remove of one
// returns false in both.
template <class T, bool Reports = false>
class KeyedCollection {
public:
    using Ptr = std::shared_ptr<T>;

    KeyedCollection() = default;
    // A copy holds the same members (shared, not copied) under the same keys.
    KeyedCollection(const KeyedCollection &other)
        : m_store(other.m_store ? std::make_unique<Store>(*other.m_store) : nullptr)
    {
    }
    KeyedCollection &operator=(const KeyedCollection &other)
    {
        if (this != &other)
            m_store = other.m_store ? std::make_unique<Store>(*other.m_store) : nullptr;
        return *this;
    }
    KeyedCollection(KeyedCollection &&) noexcept = default;
    KeyedCollection &operator=(KeyedCollection &&) noexcept = default;

    // A new member with its class defaults, inserted before position index when 1 <= index <= Count,
    // else appended.
    Ptr Add(int index = 0, const QString &sKey = QString())
    {
        Ptr member = std::make_shared<T>();
        const bool stored = insert(member, index, sKey);
        if (!stored && Reports)
            return nullptr;
        return member;
    }

    // Stores an existing member by the same rule; false when the key is taken (nothing stored).
    bool insert(const Ptr &member, int index = 0, const QString &sKey = QString())
    {
        if (!member)
            return false;
        const QString folded = sKey.isEmpty() ? QString() : foldKey(sKey);
        if (!folded.isEmpty() && m_store && m_store->index.contains(folded))
            return false;
        Store &store = ensureStore();
        if (!folded.isEmpty())
            store.index.insert(folded, member);
        Entry e{folded, member};
        if (index >= 1 && index <= Count())
            store.entries.insert(store.entries.begin() + (index - 1), std::move(e));
        else
            store.entries.push_back(std::move(e));
        return true;
    }

    Ptr Item(int position) const
    {
        if (position < 1 || position > Count())
            return nullptr;
        return m_store->entries[size_t(position - 1)].member;
    }
    Ptr Item(const QString &key) const
    {
        if (key.isEmpty() || !m_store)
            return nullptr;
        return m_store->index.value(foldKey(key));
    }
    Ptr Item(const char *key) const { return Item(QString::fromUtf8(key)); }

    int Count() const { return m_store ? int(m_store->entries.size()) : 0; }

    bool Remove(int position)
    {
        if (position < 1 || position > Count())
            return false;
        eraseAt(size_t(position - 1));
        return true;
    }
    bool Remove(const QString &key)
    {
        const int i = findKey(key);
        if (i < 0)
            return false;
        eraseAt(size_t(i));
        return true;
    }
    bool Remove(const char *key) { return Remove(QString::fromUtf8(key)); }

    void clear() { m_store.reset(); }
    // Room for count members, for a reader that knows how many follow.
    void reserve(int count)
    {
        if (count > 0)
            ensureStore().entries.reserve(size_t(count));
    }

    // 1-based position of a member, 0 when absent.
    int indexOf(const T *member) const
    {
        for (int i = 0; i < Count(); ++i)
            if (m_store->entries[size_t(i)].member.get() == member)
                return i + 1;
        return 0;
    }
    // The key a member is stored under (case folded), empty when it has none.
    QString keyAt(int position) const
    {
        if (position < 1 || position > Count())
            return QString();
        return m_store->entries[size_t(position - 1)].key;
    }
    bool containsKey(const QString &key) const
    {
        return !key.isEmpty() && m_store && m_store->index.contains(foldKey(key));
    }

    // In-order iteration over the members (the enumerator).
    struct Entry {
        QString key;
        Ptr member;
    };
    class iterator {
    public:
        explicit iterator(const Entry *it) : m_it(it) {}
        const Ptr &operator*() const { return m_it->member; }
        iterator &operator++()
        {
            ++m_it;
            return *this;
        }
        bool operator!=(const iterator &o) const { return m_it != o.m_it; }
        bool operator==(const iterator &o) const { return m_it == o.m_it; }

    private:
        const Entry *m_it;
    };
    iterator begin() const { return iterator(m_store ? m_store->entries.data() : nullptr); }
    iterator end() const { return iterator(m_store ? m_store->entries.data() + m_store->entries.size() : nullptr); }

    // Moves the member at position from to position to (both 1-based, to counted after the move), in
    // place: the member is never out of the collection. False, nothing changed, when either position is
    // outside 1 … Count.
    bool move(int from, int to)
    {
        if (from < 1 || from > Count() || to < 1 || to > Count())
            return false;
        const auto first = m_store->entries.begin();
        if (from < to)
            std::rotate(first + (from - 1), first + from, first + to);
        else if (to < from)
            std::rotate(first + (to - 1), first + (from - 1), first + from);
        return true;
    }

    // Re-keys the member at position; false when another member has the key already.
    bool rekey(int position, const QString &newKey)
    {
        if (position < 1 || position > Count())
            return false;
        Entry &entry = m_store->entries[size_t(position - 1)];
        const QString folded = newKey.isEmpty() ? QString() : foldKey(newKey);
        if (!folded.isEmpty() && folded != entry.key && m_store->index.contains(folded))
            return false;
        if (!entry.key.isEmpty())
            m_store->index.remove(entry.key);
        entry.key = folded;
        if (!folded.isEmpty())
            m_store->index.insert(folded, entry.member);
        return true;
    }

private:
    // Position (0-based) of the member stored under key, -1 when none is.
    int findKey(const QString &key) const
    {
        if (key.isEmpty() || !m_store)
            return -1;
        const QString folded = foldKey(key);
        if (!m_store->index.contains(folded))
            return -1;
        for (size_t i = 0; i < m_store->entries.size(); ++i)
            if (m_store->entries[i].key == folded)
                return int(i);
        return -1;
    }

    void eraseAt(size_t i)
    {
        std::vector<Entry> &entries = m_store->entries;
        if (!entries[i].key.isEmpty())
            m_store->index.remove(entries[i].key);
        entries.erase(entries.begin() + qsizetype(i));
    }

    // The members in order, and the keyed ones by folded key. Made on the first insert: a layout holds
    // eight collections on every page, most of them empty, and an empty one is a single pointer.
    struct Store {
        std::vector<Entry> entries;
        QHash<QString, Ptr> index;
    };
    Store &ensureStore()
    {
        if (!m_store)
            m_store = std::make_unique<Store>();
        return *m_store;
    }

    std::unique_ptr<Store> m_store;
};

}  // namespace layout
