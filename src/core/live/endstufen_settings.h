#pragma once

#include "live/power_stage_scale.h"

#include <array>
#include <string>

namespace quendal {

class ControllerLink;

// The power stage settings of one axis: stop, run and boost current
// (parameters 40, 41, 42), step resolution index (45) and run current delay
// time in ms (43), read and written with "<axis>P<n>R" / "S<value>".
// Parameter 48 ("1": the fine current scale on VKL) is only read.
//
// A value is written back only once it is known: read from the controller
// or set by the operator. A page whose reading failed therefore never
// writes the zeros of its empty controls over the controller's currents.
class EndstufenSettings {
public:
    enum Field { Stop, Run, Boost, Resolution, Delay };
    static constexpr int kFieldCount = 5;

    EndstufenSettings(ControllerLink& link, int axis);

    int axis() const { return m_axis; }
    const PowerStageScale& scale() const { return m_scale; }

    // "P48R": false when the transaction failed (the page then cancels).
    bool readVariant();
    // Reads 40, 41, 42, 45, 43 in this order; the first failing read (or a
    // reply that is no number) ends the reading. True when all were read.
    bool read();
    // Writes the known values: 40, 41, 42, 45, 43 in this order. The first
    // failing or refused write ends the sequence. True when all went through.
    bool apply();

    // The operator's value; false (and nothing changes) outside the field's range.
    bool set(Field field, int value);
    int value(Field field) const { return m_values[field]; }
    bool known(Field field) const { return m_known[field]; }
    // Set by set() since the last read() or apply().
    bool modified() const { return m_modified; }

    int minimum(Field) const { return 0; }
    int maximum(Field field) const;
    // The value in the words of its control: "2.5 A", "1/8  Step", "200 ms".
    std::string text(Field field) const;

    static int parameterOf(Field field);
    // "1P41S25", "2P48R": the command for axis, parameter, and value to set.
    static std::string readCommand(int axis, int parameter);
    static std::string writeCommand(int axis, int parameter, int value);

private:
    bool readOne(Field field);

    ControllerLink& m_link;
    int m_axis;
    PowerStageScale m_scale;
    std::array<int, kFieldCount> m_values{};
    std::array<bool, kFieldCount> m_known{};
    bool m_modified = false;
};

} // namespace quendal
