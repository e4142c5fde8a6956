#pragma once

#include <QLabel>
#include <QStringList>

namespace platform {

// A label whose text wraps to the label's width where Japanese text may break, by the rules the
// message boxes follow: QLabel's own word wrap breaks between any two Japanese characters (「定」/
// 「期的」). The text stays the label's text; only the lines it is drawn in differ.
class LineBreakLabel : public QLabel {
public:
    explicit LineBreakLabel(const QString &text = QString(), QWidget *parent = nullptr);

    // The width the label asks for when nothing holds it narrower (pixels of text).
    void setPreferredTextWidth(int width);

    // The lines the text is drawn in when the label's text area is width wide.
    QStringList linesAt(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int textHeight(const QStringList &lines) const;
    int m_preferred = 400;
};

}  // namespace platform
