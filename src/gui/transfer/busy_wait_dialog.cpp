/*
 * Shows a modal wait with a busy bar that only the poll can end. A single-shot timer calls the
 * poll once per interval. It restarts only after the poll returns true, so calls never overlap.
 * When the poll returns false, the bar leaves busy mode and the dialog accepts; until then,
 * closing is refused.
 */
#include "transfer/busy_wait_dialog.h"

#include "live/kc_busy_progress_ctrl.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

BusyWaitDialog::BusyWaitDialog(const QString& caption, const QString& text,
                               std::chrono::milliseconds interval, std::function<bool()> poll,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_label(new QLabel(text, this)), m_bar(new CKCBusyProgressCtrl(this)),
      m_timer(new QTimer(this)), m_poll(std::move(poll)) {
    setWindowTitle(caption);
    setModal(true);
    m_bar->setMode(CKCBusyProgressCtrl::Busy); // a block running back and forth every 100 ms
    m_bar->setMinimumSize(300, 18);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    // Single shot, so the interval counts from the end of one poll to the start of the next.
    m_timer->setSingleShot(true);
    m_timer->setInterval(static_cast<int>(interval.count()));
    connect(m_timer, &QTimer::timeout, this, &BusyWaitDialog::tick);
    m_timer->start();
}

void BusyWaitDialog::tick() {
    if (m_poll())
        m_timer->start();
    else
        finish();
}

void BusyWaitDialog::finish() {
    m_bar->setMode(CKCBusyProgressCtrl::Progress); // the animation ends with the wait
    accept();
}

void BusyWaitDialog::closeEvent(QCloseEvent* event) {
    // Only the accept from finish() lets the window close.
    if (result() != QDialog::Accepted)
        event->ignore();
}
