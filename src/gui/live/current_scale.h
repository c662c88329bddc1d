#pragma once

#include "live/power_stage_scale.h"

#include <QWidget>

#include <vector>

// The ampere scale under a current slider: "0" at the left end and the
// labels of PowerStageScale under their slider positions, the last one at
// the right end.
class CurrentScale : public QWidget {
    Q_OBJECT
public:
    explicit CurrentScale(QWidget* parent = nullptr);
    void setScale(const quendal::PowerStageScale& scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<quendal::PowerStageScale::Label> m_labels;
    int m_maximum = 1;
};
