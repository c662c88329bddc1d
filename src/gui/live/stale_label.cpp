/*
 * A bold dark-red label whose text comes from the poller's stale note; an empty note leaves it
 * blank.
 */
#include "live/stale_label.h"

StaleLabel::StaleLabel(QWidget* parent) : QLabel(parent) {
    setObjectName("stale");
    setStyleSheet("color: #b00000; font-weight: bold");
}

void StaleLabel::showNote(const std::string& note) {
    setText(QString::fromStdString(note));
}
