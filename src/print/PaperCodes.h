#pragma once

#include <QList>
#include <QPageSize>
#include <QSizeF>
#include <QString>

// Windows paper-size codes (1-41, 256 a size of the user's own) and Qt's page sizes.
namespace paperCodes {

constexpr int kUserSize = 256;

struct Paper {
    int code = 0;
    QString name;
};

// Every paper with a size in the layout's paper table, by code.
const QList<Paper> &StandardPapers();
// The name of a code's paper; "" for a code without a size.
QString PaperName(int code);

// The page size of a code; for kUserSize the given width and length in tenths of a millimetre. A
// code without a size gives an invalid QPageSize.
QPageSize PageSizeOf(int code, int widthTenthsMm = 0, int lengthTenthsMm = 0);
// The paper a printer takes for a code: the code's size; for a code without one (kUserSize among
// them), the width and length in tenths of a millimetre. Invalid when neither gives a size.
QPageSize PaperOf(int code, int widthTenthsMm, int lengthTenthsMm);
// The code of a page size: the paper of the table it is (by Qt's own code, else by its size within
// a millimetre), else kUserSize.
int CodeOf(const QPageSize &size);

}  // namespace paperCodes
