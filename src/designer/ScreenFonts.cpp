#include "designer/ScreenFonts.h"

#include <QFontDatabase>
#include <algorithm>

ScreenFonts::ScreenFonts() : ScreenFonts(QFontDatabase::families()) {}

ScreenFonts::ScreenFonts(QStringList names) : m_names(std::move(names)) { sort(m_names); }

QString ScreenFonts::Item(int index) const
{
    if (index < 0 || index >= m_names.size())
        return QString();
    return m_names.at(index);
}

void ScreenFonts::sort(QStringList &names)
{
    // Stable, so names that differ only in case keep the order the system gave them.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
}
