#pragma once

#include "motion/draw_obj.h"
#include "motion/motion_editing.h"
#include "motion/number_format.h"

#include <QDialog>

#include <map>

class QFormLayout;
class QLineEdit;

namespace quendal::gui {

// The object parameter dialog: radius, start angle, sector and centre of an
// arc, or start and end of a line, shown with the drawing's number format.
class CMotionParameter : public QDialog {
    Q_OBJECT
public:
    CMotionParameter(const CDrawObj& obj, const NumberFormat& format, QWidget* parent = nullptr);
    // The values as typed (the editing operation forces signs).
    ObjectParameters values() const;

    QLineEdit* field(int id) const;

private:
    QLineEdit* addField(QFormLayout* form, int id, const QString& label, double value);

    const CDrawObj m_object;
    NumberFormat m_format;
    std::map<int, QLineEdit*> m_fields;
};

} // namespace quendal::gui
