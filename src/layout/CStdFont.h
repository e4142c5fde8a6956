#pragma once

#include <QString>
#include <cstdint>
#include <functional>

// A font descriptor from which drawing fonts are built. Each setter that changes a value reports the
// property's name through FontChanged; Bold and Weight keep each other in step.
class CStdFont {
public:
    bool Bold() const { return m_bold; }
    int16_t Charset() const { return m_charset; }
    bool Italic() const { return m_italic; }
    QString Name() const { return m_name; }
    // Fixed point with four decimal places, as the descriptor holds it.
    double SIZE() const { return double(m_sizeScaled) / 10000.0; }
    bool Strikethrough() const { return m_strikethrough; }
    bool Underline() const { return m_underline; }
    int16_t Weight() const { return m_weight; }

    void setBold(bool v);
    void setCharset(int16_t v);
    void setItalic(bool v);
    void setName(const QString &v);
    void setSIZE(double v);
    void setStrikethrough(bool v);
    void setUnderline(bool v);
    void setWeight(int16_t v);

    // Called with "Bold", "Charset", "Italic", "Name", "Size", "Strikethrough", "Underline" or "Weight".
    std::function<void(const QString &PropertyName)> FontChanged;

private:
    void changed(const char *name);

    bool m_bold = false;
    int16_t m_charset = 1;
    bool m_italic = false;
    QString m_name = QStringLiteral("ＭＳ ゴシック");
    int64_t m_sizeScaled = 100000;
    bool m_strikethrough = false;
    bool m_underline = false;
    int16_t m_weight = 400;
};
