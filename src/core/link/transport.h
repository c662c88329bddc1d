#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace quendal {

// A byte channel to a controller: a serial port, a TCP socket, or an
// in-process simulated controller in tests.
class Transport {
public:
    struct ReadResult {
        std::size_t count = 0; // bytes appended
        bool lost = false;     // the line or connection is gone; errorText() says why
    };

    virtual ~Transport() = default;

    // Throws away everything received so far that has not been read.
    virtual bool purgeInput() = 0;
    // Writes all bytes; false on error (errorText() says why).
    virtual bool write(std::string_view bytes) = 0;
    // Waits up to `wait` for input, then appends what is there to `out`.
    virtual ReadResult read(std::string& out, std::chrono::milliseconds wait) = 0;
    // Human-readable name: the device path or host:port.
    virtual std::string name() const = 0;
    virtual std::string errorText() const = 0;
    // True once an operation failed because the line itself has gone
    // (unplugged adapter, closed connection).
    virtual bool lineLost() const { return false; }
    // Looks without waiting whether the line is still there (a TCP peer may
    // have closed it); false once it is gone.
    virtual bool stillOpen() { return !lineLost(); }
};

} // namespace quendal
