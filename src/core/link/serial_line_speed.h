#pragma once

#include <optional>

namespace quendal {

// Line speed in baud through the kernel's termios2 interface, so that any
// rate works, 14400 and 28800 included. Kept apart from <termios.h>, whose
// definitions clash with the kernel header.
bool setLineSpeed(int fd, int baud);
std::optional<int> lineSpeed(int fd);

// Asks the driver to hand over received bytes at once instead of batching
// them (USB adapters otherwise hold them for up to 16 ms). Refusal is harmless.
void requestLowLatency(int fd);

} // namespace quendal
