#pragma once

#include "link/serial_params.h"
#include "link/transport.h"

#include <chrono>
#include <memory>
#include <string>
#include <termios.h>

namespace quendal {

// Why a serial port could not be opened.
enum class SerialOpenError { None, BadParameters, NotFound, Busy, NoPermission, NotSerial, Other };

// A serial device opened exclusively in raw mode (POSIX termios).
// A pseudo-terminal path works the same way as a real port.
class SerialPort final : public Transport {
public:
    ~SerialPort() override;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens `portName` ("/dev/ttyUSB0", a pty path, or "COM3" for /dev/ttyS2)
    // with the parameter string ("115200, n, 8, 1"). On failure returns null
    // and fills `error` and `message` (a sentence that says what to do).
    static std::unique_ptr<SerialPort> open(const std::string& portName, const std::string& params,
                                            SerialOpenError& error, std::string& message);

    // "COMn" → "/dev/ttyS(n-1)"; anything else unchanged.
    static std::string devicePath(const std::string& portName);

    bool purgeInput() override;
    bool write(std::string_view bytes) override;
    ReadResult read(std::string& out, std::chrono::milliseconds wait) override;
    std::string name() const override { return m_path; }
    std::string errorText() const override { return m_error; }
    bool lineLost() const override { return m_lost; }
    // A hang-up on the descriptor (unplugged adapter, closed pty) without reading.
    bool stillOpen() override;
    // The larger of what the driver still holds (TIOCOUTQ) and what the line
    // rate lets out since the writes: a driver or adapter takes bytes long
    // before they are on the wire, and a pseudo-terminal reports no queue.
    std::chrono::nanoseconds untilSent() const override;

    int fd() const { return m_fd; }

private:
    SerialPort(int fd, std::string path, const termios& saved, const SerialParams& params);
    void fail(const std::string& what, int err);

    int m_fd = -1;
    std::string m_path;
    termios m_saved{};
    std::string m_error;
    bool m_lost = false;
    std::chrono::nanoseconds m_characterTime{}; // start, data, parity and stop bits at the rate
    std::chrono::steady_clock::time_point m_lineFreeAt{};
};

} // namespace quendal
