#include "motion/c_motion_parameter.h"

#include "app/motion_string_ids.h"
#include "app/string_ids.h"
#include "app/string_table.h"
#include "motion/motion_controller_info.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quendal::gui {

namespace {
bool english() {
    return StringTable::instance().language() == Language::English;
}
QString pick(const char* german, const char* englishText) {
    return QString::fromUtf8(english() ? englishText : german);
}
} // namespace

CMotionParameter::CMotionParameter(const CDrawObj& obj, const NumberFormat& format, QWidget* parent)
    : QDialog(parent), m_object(obj), m_format(format) {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    if (obj.isArc()) {
        setWindowTitle(obj.kind == CDrawObj::ArcCw
                           ? QString::fromStdString(quendal::tr(sid::MotionArcCwTitle))
                           : QString::fromStdString(quendal::tr(sid::MotionArcCcwTitle)));
        addField(form, 1374, pick("Radius:", "Radius:"), obj.radius);
        addField(form, 1375, pick("Startpunkt in °:", "Starting point in °:"), obj.startAngle);
        addField(form, 1376, pick("Sektor in °:", "Sector in °:"), obj.sector);
        addField(form, 1384, pick("Mitte X:", "Center X:"), obj.centre.x);
        addField(form, 1385, pick("Mitte Y:", "Center Y:"), obj.centre.y);
    } else {
        setWindowTitle(QString::fromStdString(quendal::tr(sid::MotionLineTitle)));
        addField(form, 1386, pick("Start X:", "Start X:"), obj.start.x);
        addField(form, 1387, pick("Start Y:", "Start Y:"), obj.start.y);
        addField(form, 1388, pick("Ende X:", "End X:"), obj.end.x);
        addField(form, 1389, pick("Ende Y:", "End Y:"), obj.end.y);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QLineEdit* CMotionParameter::addField(QFormLayout* form, int id, const QString& label,
                                      double value) {
    auto* edit = new QLineEdit(QString::fromStdString(m_format.format(value)));
    edit->setObjectName(QStringLiteral("field%1").arg(id));
    form->addRow(label, edit);
    m_fields[id] = edit;
    return edit;
}

QLineEdit* CMotionParameter::field(int id) const {
    const auto found = m_fields.find(id);
    return found == m_fields.end() ? nullptr : found->second;
}

ObjectParameters CMotionParameter::values() const {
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
