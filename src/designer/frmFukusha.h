#pragma once

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QWidget;
class frmDesign;

// Duplicate: copies of the selection at an offset in millimetres. The dialog stays open, so each
// press copies the copies made before, a chain of copies one offset apart.
class frmFukusha : public QDialog {
    Q_OBJECT
public:
    explicit frmFukusha(frmDesign *target, QWidget *parent = nullptr);

    QLineEdit *txt(int index) const { return m_boxes[index == 0 ? 0 : 1]; }
    // Offsets in twips.
    float offsetX() const { return m_offset[0]; }
    float offsetY() const { return m_offset[1]; }
    // A box applied (Enter, or leaving it): held to ±90 mm, shown "0.00", the preview redrawn.
    void ApplyOffsetBox(int index);
    void cmdAction_Click();
    // Where the preview puts the paper and the moved square, in its own pixels.
    QRectF previewSheet() const;
    QRectF previewAfterMove() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<frmDesign> m_target;
    QLineEdit *m_boxes[2];
    QWidget *m_preview;
    float m_offset[2] = {0, 0};
};
