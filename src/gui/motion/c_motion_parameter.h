#pragma once

#include "motion/draw_obj.h"
#include "motion/motion_editing.h"
#include "motion/number_format.h"

#include <QDialog>

#include <initializer_list>
#include <map>

class QFormLayout;
class QLabel;
class QLineEdit;

namespace quendal::gui {

// The object parameter dialog: radius, start angle, sector and centre of an
// arc, or start and end of a line, shown with the drawing's number format.
// Title and labels come from the string table and follow a language switch.
class CMotionParameter : public QDialog {
    Q_OBJECT
public:
    CMotionParameter(const CDrawObj& obj, const NumberFormat& format, QWidget* parent = nullptr);
    // The values as typed (the editing operation forces signs).
    ObjectParameters values() const;

    QLineEdit* field(int id) const;
    // The label of a row by its string id; null when the dialog has no such row.
    QLabel* label(int stringId) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    // One row: the label of `stringId`, then an edit per field id and value.
    void addRow(QFormLayout* form, int stringId,
                std::initializer_list<std::pair<int, double>> fields);
    void retranslate();

    const CDrawObj m_object;
    NumberFormat m_format;
    std::map<int, QLineEdit*> m_fields;
    std::map<int, QLabel*> m_labels;
};

} // namespace quendal::gui
