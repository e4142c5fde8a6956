#pragma once

#include <QString>

class DesignView;

// Font changes of the selected labels, data fields, frames and check marks on the page a design
// window shows. Each marks the layout changed; without a window nothing happens.
namespace mdlChangeFont {

void ChangeFontName(DesignView *view, const QString &name);
// The size is taken to two decimals and held to 1 … 400 points.
void ChangeFontSize(DesignView *view, double size);
void ChangeFontBold(DesignView *view, bool on);
void ChangeFontItalic(DesignView *view, bool on);
void ChangeFontUnderline(DesignView *view, bool on);

// The size a typed or stepped font size becomes: two decimals, 1 … 400.
double NormalFontSize(double size);

}  // namespace mdlChangeFont
