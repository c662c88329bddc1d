#pragma once

namespace quendal {

class ControllerLink;

// Restarts the controller ("CR"); the reply carries nothing of interest.
bool resetController(ControllerLink& link);

} // namespace quendal
