#pragma once

#include <QDialog>

#include <chrono>
#include <functional>

class QLabel;
class CKCBusyProgressCtrl;
class QTimer;

// A modal wait the operator cannot end: a text over a busy bar in its
// animated mode, no buttons, Escape and the close button ignored. A timer
// calls the poll every interval (stopped while the poll runs); the dialog
// ends when the poll returns false.
class BusyWaitDialog : public QDialog {
    Q_OBJECT
public:
    BusyWaitDialog(const QString& caption, const QString& text, std::chrono::milliseconds interval,
                   std::function<bool()> poll, QWidget* parent = nullptr);

    QLabel* label() const { return m_label; }
    CKCBusyProgressCtrl* busyBar() const { return m_bar; }

    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void tick();
    void finish();

    QLabel* m_label;
    CKCBusyProgressCtrl* m_bar;
    QTimer* m_timer;
    std::function<bool()> m_poll;
};
