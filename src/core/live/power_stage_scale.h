#pragma once

#include "link/controller_type.h"

#include <optional>
#include <string>
#include <vector>

namespace quendal {

// The ranges and the ampere scale of a power stage: what the current
// sliders, the step resolution and the delay time may hold on a controller
// type, and how slider positions read in amperes. A VKL stage whose
// parameter 48 is "1" has the fine current scale (0.04 A a step).
class PowerStageScale {
public:
    struct Label {
        int position;
        std::string text;
    };

    static constexpr int kDelayMax = 2000;

    PowerStageScale(ControllerType type, bool fine);

    int currentMax() const { return m_currentMax; }
    int tickEvery() const { return m_tickEvery; }
    int resolutionMax() const { return m_resolutionMax; }
    int delayMax() const { return kDelayMax; }
    double amperePerStep() const { return m_amperePerStep; }
    bool fine() const { return m_fine; }

    // "2.5 A" ("%0.1f A"), or on the fine scale "1.00 A" ("%0.2f A").
    std::string ampereText(int position) const;
    // Amperes in the scale's own precision, without the unit: "2.5", "1.00".
    std::string amperes(int position) const;
    // The slider position nearest to `amperes`; nullopt when that lies
    // outside 0 … currentMax() (or is not a number).
    std::optional<int> positionOf(double amperes) const;

    // The step resolution of an index: "1/8  Step" on QRA/WRA from the
    // fixed table, "1/16 Step" or "variabel" (index 0) on VKL.
    std::string resolutionText(int index) const;
    static std::string delayText(int ms);

    // The labels painted under a current slider, left to right.
    std::vector<Label> scaleLabels() const;

private:
    ControllerType m_type;
    bool m_fine;
    int m_currentMax;
    int m_tickEvery;
    int m_resolutionMax;
    double m_amperePerStep;
};

} // namespace quendal
