#pragma once

#include <QRect>
#include <QWidget>

// The title of a document: blue bold text centred on a light-yellow box with a black drop shadow
// 75 twips below and to the right of it (the shadow lies inside the widget's rectangle). Its object
// name is lblTitle.
class TitleBox : public QWidget {
    Q_OBJECT
public:
    explicit TitleBox(const QString &text, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    // The shadow's offset in pixels.
    int shadowOffset() const;

    // Sizes the title to its text: the box is extraWidthTwips wider and extraHeightTwips higher
    // than the text, the shadow comes on top of that.
    void fitText(int extraWidthTwips, int extraHeightTwips);
    // The box without its shadow, in the parent's coordinates.
    QRect boxGeometry() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};
