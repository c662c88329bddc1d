/*
 * Builds the password dialog from three groups, enable, status and change, stacked above a Close
 * button, and routes every action through m_passwort. Each slot reads and clears its edits before
 * calling Passwort, and most then call showState. showState copies the permission lamps and area
 * ticks from the state and enables the change controls only while Passwort reports them usable.
 * run makes a modal dialog on the stack and shows it only when start has read the state with a
 * Done outcome.
 */
#include "live/c_passwort.h"

#include "app/power_string_ids.h"
#include "app/ui_text.h"
#include "live/lamp_label.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace quendal;

namespace {

// Parallel tables: index i names and selects the same area, Programs, Parameters or Registers, for
// checkbox i and for status lamp row i + 1.
constexpr int kAreaIds[] = {sid::ProgramReadWrite, sid::ParameterReadWrite, sid::RegisterReadWrite};
constexpr PasswordState::Area kAreas[] = {PasswordState::Programs, PasswordState::Parameters,
                                          PasswordState::Registers};
// Controls 1344 … 1351: usable only while the controller is enabled.
constexpr int kChangeControls[] = {1346, 1350, 1351};

// The object name "button" plus the control id lets button() find it again; autoDefault is off so
// Enter reaches the default send button rather than whichever button has focus.
QPushButton* makeButton(QWidget* parent, int textId, int controlId) {
    auto* button = new QPushButton(uiText(textId), parent);
    button->setObjectName(QStringLiteral("button%1").arg(controlId));
    button->setAutoDefault(false);
    return button;
}

// Turns each \r\n in the text into a single \n, so a QLabel shows one line break for it.
QString plain(int id) {
    return uiText(id).replace("\r\n", "\n");
}

} // namespace

CPasswort::CPasswort(ControllerLink& link, QWidget* parent)
    : QDialog(parent), m_passwort(link), m_password(passwordField("edit1343")),
      m_newPassword(passwordField("edit1344")), m_repeat(passwordField("edit1345")) {
    setObjectName("CPasswort");
    setWindowTitle(uiText(sid::PasswordDialogTitle));

    auto* enable = new QGroupBox(uiText(sid::EnableControllerGroup), this);
    auto* enableRow = new QHBoxLayout(enable);
    enableRow->addWidget(new QLabel(uiText(sid::PasswordLabel), enable));
    enableRow->addWidget(m_password);
    auto* send = makeButton(enable, sid::SendPasswordButton, 1352);
    send->setDefault(true); // Enter sends the password
    enableRow->addWidget(send);

    auto* status = new QGroupBox(uiText(sid::PermissionStatusGroup), this);
    auto* statusGrid = new QGridLayout(status);
    // Row 0 is the controller-enabled lamp and rows 1 to 3 are the areas, each label followed by a
    // colon; the lamps are named lamp0 to lamp3.
    for (int row = 0; row < 4; ++row) {
        const QString label =
            row == 0 ? uiText(sid::ControllerEnabledLabel) : uiText(kAreaIds[row - 1]) + ":";
        statusGrid->addWidget(new QLabel(label, status), row, 0);
        auto* lamp = new LampLabel(status);
        lamp->setObjectName(QStringLiteral("lamp%1").arg(row));
        m_lamps[static_cast<std::size_t>(row)] = lamp;
        statusGrid->addWidget(lamp, row, 1);
    }

    auto* change = new QGroupBox(uiText(sid::ChangePasswordGroup), this);
    auto* changeGrid = new QGridLayout(change);
    changeGrid->addWidget(new QLabel(plain(sid::NewPasswordLabel), change), 0, 0);
    changeGrid->addWidget(m_newPassword, 0, 1);
    changeGrid->addWidget(new QLabel(plain(sid::RepeatPasswordLabel), change), 1, 0);
    changeGrid->addWidget(m_repeat, 1, 1);
    auto* changeButton = makeButton(change, sid::ChangePasswordButton, 1346);
    auto* deleteButton = makeButton(change, sid::DeletePasswordButton, 1351);
    changeGrid->addWidget(changeButton, 0, 2);
    changeGrid->addWidget(deleteButton, 1, 2);
    // Checkboxes go in grid rows 2 to 4 and are named check1347 to check1349, e.g. i = 2 gives
    // check1349 in row 4, beside the permission button.
    for (int i = 0; i < 3; ++i) {
        auto* box = new QCheckBox(uiText(kAreaIds[i]), change);
        box->setObjectName(QStringLiteral("check%1").arg(1347 + i));
        m_boxes[static_cast<std::size_t>(i)] = box;
        changeGrid->addWidget(box, 2 + i, 0, 1, 2);
    }
    auto* permission = makeButton(change, sid::SetPermissionButton, 1350);
    changeGrid->addWidget(permission, 4, 2);

    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(enable);
    layout->addWidget(status);
    layout->addWidget(change);
    layout->addWidget(close);

    connect(send, &QPushButton::clicked, this, &CPasswort::sendPassword);
    connect(changeButton, &QPushButton::clicked, this, &CPasswort::changePassword);
    connect(deleteButton, &QPushButton::clicked, this, &CPasswort::deletePassword);
    connect(permission, &QPushButton::clicked, this, &CPasswort::setPermission);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Draws the state once at construction; start draws it again after reading.
    showState();
}

QLineEdit* CPasswort::passwordField(const QString& name) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    // Caps typing at Passwort::kMaxLength characters.
    edit->setMaxLength(static_cast<int>(Passwort::kMaxLength));
    return edit;
}

// Looks up by object name; the ids 1346, 1350 and 1351 that showState asks for are all created in
// the constructor, so each lookup finds its button.
QPushButton* CPasswort::button(int controlId) const {
    return findChild<QPushButton*>(QStringLiteral("button%1").arg(controlId));
}

bool CPasswort::start() {
    // Any outcome other than Done keeps the dialog unshown.
    if (m_passwort.readState() != Passwort::Outcome::Done)
        return false;
    showState();
    return true;
}

void CPasswort::run(ControllerLink& link, QWidget* parent) {
    CPasswort dialog(link, parent);
    if (dialog.start())
        dialog.exec();
}

void CPasswort::showState() {
    const PasswordState& state = m_passwort.state();
    const auto lamps = state.lamps();
    for (std::size_t row = 0; row < m_lamps.size(); ++row)
        m_lamps[row]->setLamp(lamps[row]);
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setChecked(state.ticked(kAreas[i]));
    // Only the change group is gated; the password edit and the send button stay usable in every
    // state.
    const bool enabled = m_passwort.controlsEnabled();
    m_newPassword->setEnabled(enabled);
    m_repeat->setEnabled(enabled);
    for (QCheckBox* box : m_boxes)
        box->setEnabled(enabled);
    for (int id : kChangeControls)
        button(id)->setEnabled(enabled);
}

void CPasswort::sendPassword() {
    // The text is copied before the field is cleared, so the field is empty afterwards whatever
    // enter does.
    const std::string typed = m_password->text().toStdString();
    m_password->clear();
    m_passwort.enter(typed);
    showState();
}

void CPasswort::changePassword() {
    const std::string typed = m_newPassword->text().toStdString();
    const std::string repeated = m_repeat->text().toStdString();
    // Both edits are emptied before change runs, whatever its outcome.
    m_newPassword->clear();
    m_repeat->clear();
    m_passwort.change(typed, repeated);
}

void CPasswort::deletePassword() {
    m_passwort.remove();
    showState();
}

void CPasswort::setPermission() {
    // protectionOf gets the three ticks in table order: Programs, Parameters, Registers.
    m_passwort.setProtection(PasswordState::protectionOf(
        m_boxes[0]->isChecked(), m_boxes[1]->isChecked(), m_boxes[2]->isChecked()));
    showState();
}
