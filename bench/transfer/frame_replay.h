#pragma once

#include "link/controller_type.h"
#include "sim_frame_log.h"

#include <optional>
#include <string>
#include <vector>

namespace quendal::bench {

// The floor a machine sets for a paced exchange: the same command frames
// sent once more over the same pseudo-terminal by the plainest loop there is
// (write a frame, poll, read until the reply is complete), without the link
// or any transfer procedure. Returns the seconds taken, or nothing when the
// port cannot be opened, a reply does not come within a second of its
// command having crossed a 115200-baud line, or a reply differs from the one
// the program got (the replay would then not be the same exchange).
std::optional<double> replaySeconds(const std::string& ptyPath, ControllerType type,
                                    const std::vector<sim::SimFrameRecord>& records);

} // namespace quendal::bench
