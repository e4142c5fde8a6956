#pragma once

#include <QString>
#include <QStringList>

// The names of the fonts the screen offers, sorted without regard to letter case. The property
// window's font list and the main frame's font box both use this order.
class ScreenFonts {
public:
    ScreenFonts();
    explicit ScreenFonts(QStringList names);

    // "" for an index outside the list.
    QString Item(int index) const;
    int Count() const { return int(m_names.size()); }
    const QStringList &names() const { return m_names; }

    // Sorts names ascending, letter case ignored.
    static void sort(QStringList &names);

private:
    QStringList m_names;
};
