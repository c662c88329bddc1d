#pragma once

#include "live/endstufen_settings.h"

#include <QWidget>

#include <array>

class CurrentScale;
class QLabel;
class QSlider;
class TextSpinBox;

namespace quendal {
class ControllerLink;
}

// One axis page of the power stage sheet: stop, run and boost current on
// sliders with their ampere scales and tool tips, step resolution and delay
// time on up-down controls. Its first showing reads parameter 48 (a failure
// asks the sheet to cancel), and every showing reads the values; the logic
// is EndstufenSettings'.
class CEndstufenSettings : public QWidget {
    Q_OBJECT
public:
    CEndstufenSettings(quendal::ControllerLink& link, int axis, QWidget* parent = nullptr);

    // Reads the settings into the controls (unless the operator changed them
    // and they are not applied yet); on the first call parameter 48 before.
    // False when the page cannot be shown (parameter 48 unreadable).
    bool activate();
    // Writes the values (OK or Apply). A page never shown writes nothing.
    bool apply();
    bool initialised() const { return m_initialised; }
    bool modified() const { return m_settings.modified(); }
    const quendal::EndstufenSettings& settings() const { return m_settings; }

    QSlider* slider(quendal::EndstufenSettings::Field field) const;
    TextSpinBox* upDown(quendal::EndstufenSettings::Field field) const;

signals:
    void changed();

private:
    void setUpControls();
    void showValues();
    void operatorChanged(quendal::EndstufenSettings::Field field, int value);
    void showAmperes(quendal::EndstufenSettings::Field field);

    quendal::EndstufenSettings m_settings;
    std::array<QSlider*, 3> m_sliders{};
    std::array<QLabel*, 3> m_amperes{};
    std::array<CurrentScale*, 3> m_scales{};
    TextSpinBox* m_resolution;
    TextSpinBox* m_delay;
    bool m_initialised = false;
    bool m_showing = false; // values being put into the controls, not the operator's
};
