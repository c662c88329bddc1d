#pragma once

#include <QLabel>

#include <string>

// The red words over a live window's values that no longer update ("not
// updated: no answer"); empty while they do.
class StaleLabel : public QLabel {
    Q_OBJECT
public:
    explicit StaleLabel(QWidget* parent = nullptr);
    void showNote(const std::string& note);
};
