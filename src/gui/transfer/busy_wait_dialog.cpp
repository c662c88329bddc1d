#include "transfer/busy_wait_dialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

BusyWaitDialog::BusyWaitDialog(const QString& caption, const QString& text,
                               std::chrono::milliseconds interval, std::function<bool()> poll,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_label(new QLabel(text, this)), m_bar(new QProgressBar(this)), m_timer(new QTimer(this)),
      m_poll(std::move(poll)) {
    setWindowTitle(caption);
    setModal(true);
    m_bar->setRange(0, 0); // no range: the bar runs back and forth by itself
    m_bar->setTextVisible(false);
    m_bar->setMinimumWidth(300);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    m_timer->setSingleShot(true);
    m_timer->setInterval(static_cast<int>(interval.count()));
    connect(m_timer, &QTimer::timeout, this, &BusyWaitDialog::tick);
    m_timer->start();
}

void BusyWaitDialog::tick() {
    if (m_poll())
        m_timer->start();
    else
        accept();
}

void BusyWaitDialog::closeEvent(QCloseEvent* event) {
    if (result() != QDialog::Accepted)
        event->ignore();
}
