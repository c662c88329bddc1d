#pragma once

#include "sim_frame_splitter.h"
#include "sim_output_queue.h"

#include "app/clock.h"

#include <optional>

namespace quendal::sim {

// One connection to a bus: a pseudo-terminal, a TCP connection or an
// in-process transport. It keeps what is half received and what is still to
// be sent on this connection.
struct SimLine {
    explicit SimLine(bool crLfTrailer) : splitter(crLfTrailer) {}

    SimFrameSplitter splitter;
    // Bytes the raw receiver has not yet taken or passed on.
    std::string raw;
    SimOutputQueue output;
    int framesHeard = 0;
    // The baud rate the program has set on its end, where the line knows it.
    std::optional<int> clientRate;
    // On a paced line: when the bytes received so far have all crossed the
    // wire. Bytes read in several pieces queue behind each other.
    Clock::time_point inboundDoneAt{};
};

} // namespace quendal::sim
