#include "shell/CString.h"

namespace {

bool isNumber(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

}  // namespace

CString::~CString()
{
    // Destruction empties the list without telling anyone: nobody is left to listen.
    Cleared = nullptr;
    Removed = nullptr;
    Clear();
}

qsizetype CString::indexOfKey(const QString &key) const
{
    if (key.isEmpty())
        return -1;
    for (qsizetype i = 0; i < m_items.size(); ++i)
        if (m_items.at(i).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

qsizetype CString::indexOf(const QVariant &indexOrKey) const
{
    if (isNumber(indexOrKey)) {
        const qlonglong position = indexOrKey.toLongLong();
        return position >= 1 && position <= m_items.size() ? qsizetype(position - 1) : -1;
    }
    return indexOfKey(indexOrKey.toString());
}

bool CString::Add(const QString &key, const QVariant &before, const QVariant &after)
{
    if (key.isEmpty() || indexOfKey(key) >= 0)
        return false;
    qsizetype at = m_items.size();
    const QVariant &anchor = before.isValid() ? before : after;
    if (anchor.isValid()) {
        if (isNumber(anchor)) {
            const qlonglong position = anchor.toLongLong();
            if (position >= 1 && position <= m_items.size())
                at = before.isValid() ? position - 1 : position;
        } else {
            const qsizetype named = indexOfKey(anchor.toString());
            if (named < 0)
                return false;
            at = before.isValid() ? named : named + 1;
        }
    }
    m_items.insert(at, key);
    if (Added)
        Added(key);
    return true;
}

bool CString::FindKey(const QString &key) const
{
    return indexOfKey(key) >= 0;
}

QString CString::Item(const QVariant &indexOrKey) const
{
    const qsizetype i = indexOf(indexOrKey);
    return i >= 0 ? m_items.at(i) : QString();
}

void CString::Remove(const QVariant &indexOrKey)
{
    const qsizetype i = indexOf(indexOrKey);
    if (i < 0)
        return;
    const QString removed = m_items.takeAt(i);
    if (Removed)
        Removed(removed);
}

void CString::Clear()
{
    if (m_items.isEmpty())
        return;
    m_items.clear();
    if (Cleared)
        Cleared();
}
