#pragma once

#include "print/wrappers/GdiObjects.h"

#include <QFont>
#include <QString>

// Layouts name Windows' Japanese fonts ("ＭＳ 明朝"); they are drawn with the IPA fonts. A layout's
// font height is Windows' cell height (ascent plus descent), which each font turns into its own em
// size.
namespace FontMapping {

// The family drawn for a face name: 明朝 → IPAMincho, ゴシック → IPAGothic, their proportional
// variants → IPAPMincho and IPAPGothic; other names stay as they are.
QString familyFor(const QString &faceName);
// Em size of family per pixel of cell height.
double emPerCellHeight(const QString &family);
// The family's average character width, of its em: what Windows' text metrics give as the average
// width of a TrueType font (its OS/2 table's), half the em where the font gives none.
double averageWidthPerEm(const QString &family);
// The font for a logical font at a resolution: its em size in pixels, weight, italic, underline.
// Width is not applied here (see condenseFactor).
QFont fontFor(const gdi::LogFont &lf, int dpi);
double emPixels(const gdi::LogFont &lf);
// Horizontal scale for a logical font with a set average width: Windows' average width of these
// fonts is half the em.
double condenseFactor(const gdi::LogFont &lf);

}  // namespace FontMapping
