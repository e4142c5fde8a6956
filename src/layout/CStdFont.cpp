#include "layout/CStdFont.h"

#include <cmath>

void CStdFont::changed(const char *name)
{
    if (FontChanged)
        FontChanged(QString::fromLatin1(name));
}

void CStdFont::setBold(bool v)
{
    if (v == m_bold)
        return;
    m_bold = v;
    m_weight = v ? 700 : 400;
    changed("Bold");
}

void CStdFont::setCharset(int16_t v)
{
    if (v == m_charset)
        return;
    m_charset = v;
    changed("Charset");
}

void CStdFont::setItalic(bool v)
{
    if (v == m_italic)
        return;
    m_italic = v;
    changed("Italic");
}

void CStdFont::setName(const QString &v)
{
    if (v == m_name)
        return;
    m_name = v;
    changed("Name");
}

void CStdFont::setSIZE(double v)
{
    if (!std::isfinite(v) || std::fabs(v) > 9.0e14)
        return;
    // Currency rounds halves to the even neighbour.
    const int64_t scaled = int64_t(std::nearbyint(v * 10000.0));
    if (scaled == m_sizeScaled)
        return;
    m_sizeScaled = scaled;
    changed("Size");
}

void CStdFont::setStrikethrough(bool v)
{
    if (v == m_strikethrough)
        return;
    m_strikethrough = v;
    changed("Strikethrough");
}

void CStdFont::setUnderline(bool v)
{
    if (v == m_underline)
        return;
    m_underline = v;
    changed("Underline");
}

void CStdFont::setWeight(int16_t v)
{
    if (v == m_weight)
        return;
    m_weight = v;
    m_bold = v > 550;
    changed("Weight");
}
