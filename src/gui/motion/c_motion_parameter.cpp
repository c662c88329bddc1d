/*
 * Builds a dialog with one row of edits per parameter of a single draw object: radius, start
 * angle, sector and centre for arcs, start and end for lines. Every edit is filed under a numeric
 * field id and every label under its string id, so values() reads back only the fields the dialog
 * has and retranslate() can refill every label text after a language change.
 */
#include "motion/c_motion_parameter.h"

#include "app/motion_string_ids.h"
#include "app/string_ids.h"
#include "app/string_table.h"
#include "motion/motion_controller_info.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quendal::gui {

namespace {
QString text(int id) {
    return QString::fromStdString(quendal::tr(id));
}
} // namespace

CMotionParameter::CMotionParameter(const CDrawObj& obj, const NumberFormat& format, QWidget* parent)
    : QDialog(parent), m_object(obj), m_format(format) {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    if (obj.isArc()) {
        // Each pair is a field id and the object's current value, shown formatted by m_format.
        addRow(form, sid::MotionRadius, {{1374, obj.radius}});
        addRow(form, sid::MotionStartAngle, {{1375, obj.startAngle}});
        addRow(form, sid::MotionSector, {{1376, obj.sector}});
        addRow(form, sid::MotionCentreXY, {{1384, obj.centre.x}, {1385, obj.centre.y}});
    } else {
        addRow(form, sid::MotionStart, {{1386, obj.start.x}, {1387, obj.start.y}});
        addRow(form, sid::MotionEnd, {{1388, obj.end.x}, {1389, obj.end.y}});
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The labels are created empty by addRow and get their text here.
    retranslate();
}

void CMotionParameter::addRow(QFormLayout* form, int stringId,
                              std::initializer_list<std::pair<int, double>> fields) {
    auto* row = new QHBoxLayout;
    for (const auto& [id, value] : fields) {
        auto* edit = new QLineEdit(QString::fromStdString(m_format.format(value)));
        // Named "field<id>" so each edit can be found by its field id.
        edit->setObjectName(QStringLiteral("field%1").arg(id));
        row->addWidget(edit);
        m_fields[id] = edit;
    }
    auto* label = new QLabel(this);
    form->addRow(label, row);
    m_labels[stringId] = label;
}

void CMotionParameter::retranslate() {
    const int title = m_object.kind == CDrawObj::ArcCw    ? sid::MotionArcCwTitle
                      : m_object.kind == CDrawObj::ArcCcw ? sid::MotionArcCcwTitle
                                                          : sid::MotionLineTitle;
    setWindowTitle(text(title));
    for (const auto& [id, label] : m_labels)
        label->setText(text(id));
}

void CMotionParameter::changeEvent(QEvent* event) {
    // A language switch refreshes the title and labels; the values already typed stay as they are.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

QLabel* CMotionParameter::label(int stringId) const {
    const auto found = m_labels.find(stringId);
    return found == m_labels.end() ? nullptr : found->second;
}

QLineEdit* CMotionParameter::field(int id) const {
    const auto found = m_fields.find(id);
    return found == m_fields.end() ? nullptr : found->second;
}

ObjectParameters CMotionParameter::values() const {
    // Starts from the object's own parameters, so a value without an edit keeps it: a line has no
    // field 1374, and its radius stays the object's.
    ObjectParameters v = ObjectParameters::of(m_object);
    auto read = [this](int id, double& target) {
        if (QLineEdit* edit = field(id))
            target = MotionControllerInfo::number(edit->text().toStdString());
    };
    read(1374, v.radius);
    read(1375, v.startAngle);
    read(1376, v.sector);
    read(1384, v.centre.x);
    read(1385, v.centre.y);
    read(1386, v.start.x);
    read(1387, v.start.y);
    read(1388, v.end.x);
    read(1389, v.end.y);
    return v;
}

} // namespace quendal::gui
