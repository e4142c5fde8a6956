#include "data/RecentList.h"

namespace RecentList {

QString Caption(int n, const QString &path)
{
    return QStringLiteral("&%1 ").arg(n) + path;
}

QString PathOf(const QString &caption)
{
    return caption.mid(3);
}

void Push(QStringList &captions, const QString &path)
{
    while (captions.size() < Size)
        captions.append(Caption(int(captions.size()) + 1, QString()));
    int n = Size;
    for (int i = 1; i <= Size; ++i) {
        if (PathOf(captions[i - 1]).trimmed().compare(path, Qt::CaseInsensitive) == 0) {
            n = i;
            break;
        }
    }
    for (int k = n - 1; k >= 1; --k) {
        QString moved = captions[k - 1];
        if (moved.size() >= 2)
            moved[1] = QChar(u'0' + k + 1);
        captions[k] = moved;
    }
    captions[0] = Caption(1, path);
}

}  // namespace RecentList
