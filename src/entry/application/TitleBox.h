#pragma once

#include <QWidget>
#include <functional>

// The title of a document: blue bold text centred on a light-yellow box with a black drop shadow
// below and to the right of it (the shadow lies inside the widget's rectangle).
class TitleBox : public QWidget {
    Q_OBJECT
public:
    explicit TitleBox(const QString &text, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    // The shadow's offset in pixels.
    int shadowOffset() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

// A page of a document window made of a strip of fixed height (title, buttons) over a body that
// fills the rest (a grid). The strip keeps its size under the text zoom; `arrangeStrip` places its
// contents whenever its width changes.
class StripPage : public QWidget {
    Q_OBJECT
public:
    StripPage(int stripHeightTwips, QWidget *parent = nullptr);

    QWidget *strip() const { return m_strip; }
    QWidget *body() const { return m_body; }
    void setBody(QWidget *body);

    std::function<void()> arrangeStrip;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_strip;
    QWidget *m_body = nullptr;
    int m_stripHeight;
};
