#pragma once

#include <QWidget>

// The scale under a frequency slider: "0" at the left end, then "4k" …
// "40k" under the positions 40 … 400.
class SliderScale : public QWidget {
    Q_OBJECT
public:
    explicit SliderScale(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
