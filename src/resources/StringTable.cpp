/*
 * Builds a number-to-text table once, on first use, from every ".txt" file under the ":/strings"
 * resource folder, read in name order. LoadResString, hasString and duplicateIds all read that
 * single static table. Each kept line is "id<TAB>text". When a later line repeats an id it
 * replaces the earlier text, and the id is recorded as a duplicate.
 */
#include "resources/StringTable.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace resources {

namespace {

// "\n", "\r" and "\t" become control characters, and any other backslash pair becomes its second
// character, so a doubled backslash gives one. A lone backslash at the end is kept. Example:
// "a\tb" gives a, a tab, then b.
QString unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' && i + 1 < text.size()) {
            const QChar n = text.at(++i);
            if (n == u'n')
                out += u'\n';
            else if (n == u'r')
                out += u'\r';
            else if (n == u't')
                out += u'\t';
            else
                out += n;
        } else {
            out += c;
        }
    }
    return out;
}

struct Loaded {
    QHash<int, QString> table;
    QList<int> duplicates;
};

Loaded load()
{
    Loaded loaded;
    QHash<int, QString> &table = loaded.table;
    const QDir dir(QStringLiteral(":/strings"));
    for (const QString &name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString content = QString::fromUtf8(file.readAll());
        for (QStringView line : QStringView(content).split(u'\n')) {
            // Chopping a trailing '\r' after splitting on '\n' reads LF and CRLF files alike.
            if (line.endsWith(u'\r'))
                line.chop(1);
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const qsizetype tab = line.indexOf(u'\t');
            // Skips lines with no tab, and lines that start with a tab and so have an empty id.
            if (tab <= 0)
                continue;
            bool ok = false;
            const int id = line.left(tab).toInt(&ok);
            if (!ok)
                continue;
            // Each repetition is recorded, and the last line read wins.
            if (table.contains(id))
                loaded.duplicates.append(id);
            table.insert(id, unescape(line.mid(tab + 1)));
        }
    }
    return loaded;
}

const Loaded &loaded()
{
    static const Loaded l = load();
    return l;
}

const QHash<int, QString> &table()
{
    return loaded().table;
}

}  // namespace

bool hasString(int id)
{
    return table().contains(id);
}

QList<int> duplicateIds()
{
    return loaded().duplicates;
}

}  // namespace resources

QString LoadResString(int id)
{
    // An unknown id gives an empty string, just like an id defined with empty text; hasString
    // tells the two apart.
    return resources::table().value(id);
}
