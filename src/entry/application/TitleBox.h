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
