#pragma once

#include "live/passwort.h"

#include <QDialog>

#include <array>

class LampLabel;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace quendal {
class ControllerLink;
}

// The "Enter Password" dialog: the permission lamps, the password to enable
// the controller, and, while it is enabled, a new password, its deletion and
// the protected areas. The procedures are Passwort's; the password edits
// are masked, take 8 characters at most and are emptied after each use.
class CPasswort : public QDialog {
    Q_OBJECT
public:
    CPasswort(quendal::ControllerLink& link, QWidget* parent = nullptr);

    // Reads the state; false when the dialog must not be shown (the
    // controller did not answer or has no password function).
    bool start();
    // The password command: start() and, if it went well, the dialog.
    static void run(quendal::ControllerLink& link, QWidget* parent);

    void sendPassword();
    void changePassword();
    void deletePassword();
    void setPermission();

    QLineEdit* passwordEdit() const { return m_password; }
    QLineEdit* newPasswordEdit() const { return m_newPassword; }
    QLineEdit* repeatEdit() const { return m_repeat; }
    LampLabel* lamp(int row) const { return m_lamps.at(static_cast<std::size_t>(row)); }
    QCheckBox* areaBox(int index) const { return m_boxes.at(static_cast<std::size_t>(index)); }
    QPushButton* button(int controlId) const;

private:
    QLineEdit* passwordField(const QString& name);
    void showState();

    quendal::Passwort m_passwort;
    QLineEdit* m_password;
    QLineEdit* m_newPassword;
    QLineEdit* m_repeat;
    std::array<LampLabel*, 4> m_lamps{};
    std::array<QCheckBox*, 3> m_boxes{};
};
