/*
 * Builds one axis page of power stage settings and keeps its controls in step with an
 * EndstufenSettings object, which holds the values and their scale and does the reads and writes
 * over the link. The constructor lays out three current sliders and two text spin boxes.
 * activate() first reads the variant and sets the control ranges from its scale. It then shows the
 * values with m_showing set, so the valueChanged signals this causes are ignored. Operator edits
 * pass through operatorChanged() into the settings and emit changed(), and apply() writes them.
 */
#include "live/c_endstufen_settings.h"

#include "app/power_string_ids.h"
#include "app/string_ids.h"
#include "app/ui_text.h"
#include "live/current_scale.h"
#include "live/text_spin_box.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

using namespace quendal;
using Field = EndstufenSettings::Field;

namespace {
// Index i of these three arrays belongs together: slider i, its label text and the field it edits.
// showAmperes() and slider() index the widget arrays by the field's own value, so each field
// listed here must equal its position.
constexpr Field kCurrents[] = {EndstufenSettings::Stop, EndstufenSettings::Run,
                               EndstufenSettings::Boost};
constexpr int kSliderIds[] = {1135, 1136, 1137};
constexpr int kLabelIds[] = {sid::CurrentLabelStop, sid::CurrentLabelRun, sid::CurrentLabelBoost};
} // namespace

CEndstufenSettings::CEndstufenSettings(ControllerLink& link, int axis, QWidget* parent)
    : QWidget(parent), m_settings(link, axis),
      m_resolution(new TextSpinBox(
          [this](int v) { return QString::fromStdString(m_settings.scale().resolutionText(v)); },
          this)),
      m_delay(new TextSpinBox(
          [](int v) { return QString::fromStdString(PowerStageScale::delayText(v)); }, this)) {
    setObjectName(QStringLiteral("CEndstufenSettings%1").arg(axis));
    setWindowTitle(uiText(sid::PowerStagePageTitle));
    auto* currents = new QGroupBox(uiText(sid::CaptionCurrentSetting), this);
    auto* grid = new QGridLayout(currents);
    // Each current takes two grid rows: label, slider and ampere text on row 2*i, and the scale
    // under the slider on row 2*i+1. For Run (i = 1) that is rows 2 and 3.
    for (int i = 0; i < 3; ++i) {
        auto* slider = new QSlider(Qt::Horizontal, currents);
        slider->setObjectName(QStringLiteral("slider%1").arg(kSliderIds[i]));
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setMinimumWidth(260);
        m_sliders[static_cast<std::size_t>(i)] = slider;
        m_amperes[static_cast<std::size_t>(i)] = new QLabel(currents);
        m_amperes[static_cast<std::size_t>(i)]->setMinimumWidth(60);
        m_scales[static_cast<std::size_t>(i)] = new CurrentScale(currents);
        grid->addWidget(new QLabel(uiText(kLabelIds[i]), currents), 2 * i, 0);
        grid->addWidget(slider, 2 * i, 1);
        grid->addWidget(m_amperes[static_cast<std::size_t>(i)], 2 * i, 2);
        grid->addWidget(m_scales[static_cast<std::size_t>(i)], 2 * i + 1, 1);
        const Field field = kCurrents[i];
        connect(slider, &QSlider::valueChanged, this,
                [this, field](int value) { operatorChanged(field, value); });
    }
    auto* steps = new QGroupBox(uiText(sid::ResolutionAndDelayGroup), this);
    auto* stepGrid = new QGridLayout(steps);
    m_resolution->setObjectName("updown1142");
    m_delay->setObjectName("updown1145");
    stepGrid->addWidget(new QLabel(uiText(sid::StepResolutionLabel), steps), 0, 0);
    stepGrid->addWidget(m_resolution, 0, 1);
    stepGrid->addWidget(new QLabel(uiText(sid::DelayTimeLabel), steps), 1, 0);
    stepGrid->addWidget(m_delay, 1, 1);
    connect(m_resolution, &QSpinBox::valueChanged, this,
            [this](int value) { operatorChanged(EndstufenSettings::Resolution, value); });
    connect(m_delay, &QSpinBox::valueChanged, this,
            [this](int value) { operatorChanged(EndstufenSettings::Delay, value); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(currents);
    layout->addWidget(steps);
    layout->addStretch(1);
    // This sets ranges from whatever scale m_settings holds before any read; activate() sets them
    // again once the variant has been read.
    setUpControls();
}

QSlider* CEndstufenSettings::slider(Field field) const {
    // Only the three currents have sliders; any field past Boost gives null.
    return field <= EndstufenSettings::Boost ? m_sliders[static_cast<std::size_t>(field)] : nullptr;
}

TextSpinBox* CEndstufenSettings::upDown(Field field) const {
    return field == EndstufenSettings::Resolution ? m_resolution
           : field == EndstufenSettings::Delay    ? m_delay
                                                  : nullptr;
}

void CEndstufenSettings::setUpControls() {
    // Signals are blocked because setRange can clamp a control's value and emit valueChanged. Once
    // m_initialised is set, that signal would reach operatorChanged and mark the settings as
    // changed.
    const QSignalBlocker blockResolution(m_resolution);
    const QSignalBlocker blockDelay(m_delay);
    const PowerStageScale& scale = m_settings.scale();
    for (std::size_t i = 0; i < 3; ++i) {
        const QSignalBlocker block(m_sliders[i]);
        m_sliders[i]->setRange(0, scale.currentMax());
        m_sliders[i]->setTickInterval(scale.tickEvery());
        m_scales[i]->setScale(scale);
    }
    m_resolution->setRange(0, scale.resolutionMax());
    m_delay->setRange(0, scale.delayMax());
    // The spin box text is redrawn because its wording comes from the scale just set.
    m_resolution->refreshText();
}

bool CEndstufenSettings::activate() {
    if (!m_initialised) {
        // A failed variant read leaves m_initialised false, so the next activation tries again and
        // apply() writes nothing.
        if (!m_settings.readVariant())
            return false;
        setUpControls();
        m_initialised = true;
    }
    // Coming back to a page whose changes are not yet applied keeps them.
    if (!m_settings.modified())
        m_settings.read(); // a failed read leaves the rest as it was
    showValues();
    return true;
}

void CEndstufenSettings::showValues() {
    // While this is set, operatorChanged ignores the valueChanged signals that the setValue calls
    // below send.
    m_showing = true;
    for (std::size_t i = 0; i < 3; ++i) {
        // An unknown value leaves the slider where it was, but showAmperes still runs and clears
        // its ampere text and tool tip.
        if (m_settings.known(kCurrents[i]))
            m_sliders[i]->setValue(m_settings.value(kCurrents[i]));
        showAmperes(kCurrents[i]);
    }
    if (m_settings.known(EndstufenSettings::Resolution))
        m_resolution->setValue(m_settings.value(EndstufenSettings::Resolution));
    if (m_settings.known(EndstufenSettings::Delay))
        m_delay->setValue(m_settings.value(EndstufenSettings::Delay));
    m_resolution->refreshText();
    m_showing = false;
}

void CEndstufenSettings::showAmperes(Field field) {
    const std::size_t i = static_cast<std::size_t>(field);
    const QString text =
        m_settings.known(field) ? QString::fromStdString(m_settings.text(field)) : QString();
    m_amperes[i]->setText(text);
    m_sliders[i]->setToolTip(text);
}

void CEndstufenSettings::operatorChanged(Field field, int value) {
    // Edits are dropped while values are being shown, or before the first successful activation.
    if (m_showing || !m_initialised)
        return;
    m_settings.set(field, value);
    // Only the current fields have an ampere label and tool tip to update.
    if (field <= EndstufenSettings::Boost)
        showAmperes(field);
    emit changed();
}

bool CEndstufenSettings::apply() {
    // A page that was never initialised counts as applied, so the sheet can finish without it.
    return !m_initialised || m_settings.apply();
}
