/*
 * Opens a serial device or pseudo-terminal for raw byte exchange and serves it through the
 * Transport interface. open() parses the parameters, maps a COM name to a device node, opens it
 * non-blocking, takes an flock and a TIOCEXCL lock, saves the old termios and applies raw framing
 * and line speed before building the object. Each failure closes the descriptor and turns errno
 * into a SerialOpenError and a translated sentence. write() and read() share m_characterTime and
 * m_lineFreeAt so untilSent() can estimate when the wire is idle. fail() records the last error
 * and marks the line lost for errors that mean the device is gone.
 */
#include "link/serial_port.h"

#include "app/string_ids.h"
#include "app/string_table.h"
#include "link/serial_line_speed.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace quendal {

namespace {

// Any count but 5, 6 or 7 selects eight data bits.
tcflag_t dataBitsFlag(int bits) {
    switch (bits) {
    case 5:
        return CS5;
    case 6:
        return CS6;
    case 7:
        return CS7;
    default:
        return CS8;
    }
}

// Raw mode with no echo, no line editing and no flow control: CLOCAL ignores the modem lines,
// CREAD enables the receiver, and clearing HUPCL keeps the modem lines up when the descriptor
// closes.
void applyFraming(termios& tio, const SerialParams& params) {
    cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    // CSIZE must be cleared before the size flag is ORed in, or size bits from the saved settings
    // would combine with it.
    tio.c_cflag &= ~static_cast<tcflag_t>(HUPCL | CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    tio.c_cflag |= dataBitsFlag(params.dataBits);
    if (params.stopBits == 2)
        tio.c_cflag |= CSTOPB;
    // Parity 'e' sets PARENB alone and 'o' adds PARODD; any other letter leaves parity off.
    if (params.parity == 'e' || params.parity == 'o') {
        tio.c_cflag |= PARENB;
        if (params.parity == 'o')
            tio.c_cflag |= PARODD;
    }
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    // With VMIN and VTIME at zero, read() returns at once with whatever is queued, so all waiting
    // is done by poll().
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
}

// Sorts an errno into a SerialOpenError and returns the matching translated sentence naming the
// path; codes not listed also carry the system's error text.
std::string openFailureMessage(const std::string& path, int err, SerialOpenError& error) {
    switch (err) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
        error = SerialOpenError::NotFound;
        return formatText(tr(sid::PortNotFound), {path});
    case EACCES:
    case EPERM:
        error = SerialOpenError::NoPermission;
        return formatText(tr(sid::PortNoPermission), {path});
    case EBUSY:
    case EWOULDBLOCK:
        error = SerialOpenError::Busy;
        return formatText(tr(sid::PortBusy), {path});
    case ENOTTY:
        error = SerialOpenError::NotSerial;
        return formatText(tr(sid::PortNotSerial), {path});
    default:
        error = SerialOpenError::Other;
        return formatText(tr(sid::PortOpenFailed), {path, std::strerror(err)});
    }
}

} // namespace

// Only "COM" followed by nothing but a decimal number of at least 1 is mapped: "COM3" gives
// /dev/ttyS2, while "COM0", "COM3a" and "COM" stay as given.
std::string SerialPort::devicePath(const std::string& portName) {
    if (portName.size() > 3 && portName.compare(0, 3, "COM") == 0) {
        // A number too large for an int (a damaged settings file) stays a name.
        int number = 0;
        const char* end = portName.data() + portName.size();
        const auto [ptr, ec] = std::from_chars(portName.data() + 3, end, number);
        if (ec == std::errc() && ptr == end && number >= 1)
            return "/dev/ttyS" + std::to_string(number - 1);
    }
    return portName;
}

std::unique_ptr<SerialPort> SerialPort::open(const std::string& portName, const std::string& params,
                                             SerialOpenError& error, std::string& message) {
    error = SerialOpenError::None;
    const auto parsed = SerialParams::parse(params);
    if (!parsed) {
        error = SerialOpenError::BadParameters;
        message = formatText(tr(sid::PortBadParameters), {params});
        return nullptr;
    }
    const std::string path = devicePath(portName);
    // O_NONBLOCK keeps open() from waiting for a carrier and makes later reads and writes
    // non-blocking; O_NOCTTY keeps the port from becoming the controlling terminal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        message = openFailureMessage(path, errno, error);
        return nullptr;
    }
    // Every failure after the open closes the descriptor before reporting, so the caller gets
    // either a fully set-up port or null.
    auto refuse = [&](int err) -> std::unique_ptr<SerialPort> {
        ::close(fd);
        message = openFailureMessage(path, err, error);
        return nullptr;
    };
    // A lock held by another process reports EWOULDBLOCK, which is turned into EBUSY so the
    // operator sees the port as busy.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
        return refuse(errno == EWOULDBLOCK ? EBUSY : errno);
    termios saved{};
    // On a file that is not a terminal this fails with ENOTTY, reported as NotSerial; the settings
    // read here are what the destructor puts back.
    if (tcgetattr(fd, &saved) != 0)
        return refuse(errno);
    // TIOCEXCL makes further opens of the device fail; EINVAL and ENOTTY are tolerated so devices
    // that refuse exclusive mode still open.
    if (ioctl(fd, TIOCEXCL) != 0 && errno != EINVAL && errno != ENOTTY)
        return refuse(errno);
    termios tio = saved;
    applyFraming(tio, *parsed);
    if (tcsetattr(fd, TCSANOW, &tio) != 0 || !setLineSpeed(fd, parsed->baud)) {
        // errno is kept before the TIOCNXCL ioctl can overwrite it.
        const int err = errno;
        (void)ioctl(fd, TIOCNXCL);
        return refuse(err);
    }
    requestLowLatency(fd);
    // Stale bytes from before the open are discarded in both directions.
    tcflush(fd, TCIOFLUSH);
    return std::unique_ptr<SerialPort>(new SerialPort(fd, path, saved, *parsed));
}

SerialPort::SerialPort(int fd, std::string path, const termios& saved, const SerialParams& params)
    : m_fd(fd), m_path(std::move(path)), m_saved(saved) {
    // One start bit, the data bits, a parity bit unless parity is 'n', and the stop bits: "115200,
    // n, 8, 1" gives 10 bits, so m_characterTime is 1e9*10/115200, about 86806 ns. A baud of 0 is
    // clamped to 1 so the division cannot be by zero.
    const int bits = 1 + params.dataBits + (params.parity == 'n' ? 0 : 1) + params.stopBits;
    m_characterTime = std::chrono::nanoseconds(1'000'000'000LL * bits / std::max(params.baud, 1));
}

std::chrono::nanoseconds SerialPort::untilSent() const {
    int queued = 0;
    if (ioctl(m_fd, TIOCOUTQ, &queued) != 0)
        queued = 0;
    // Example at 9600 baud 8N1 (about 1,041,666 ns a character): 200 bytes still queued give about
    // 208 ms, and if the rate estimate frees the line in 150 ms, 208 ms is returned. A failed
    // TIOCOUTQ counts as an empty queue, and a past m_lineFreeAt is negative, so zero is the
    // floor.
    const auto byRate = m_lineFreeAt - std::chrono::steady_clock::now();
    return std::max({std::chrono::nanoseconds(0), m_characterTime * queued,
                     std::chrono::duration_cast<std::chrono::nanoseconds>(byRate)});
}

// Only an object holding a descriptor restores anything; the settings saved at open are reapplied
// before the close.
SerialPort::~SerialPort() {
    if (m_fd < 0)
        return;
    // Lift the exclusive mode so the next program (or we, reopening) may open the device.
    (void)ioctl(m_fd, TIOCNXCL);
    (void)tcsetattr(m_fd, TCSANOW, &m_saved);
    ::close(m_fd);
}

// Keeps only the latest error text for errorText(); codes other than those listed leave the line
// usable.
void SerialPort::fail(const std::string& what, int err) {
    m_error = what + ": " + std::strerror(err);
    // These mean the device itself is gone, not a passing hiccup.
    if (err == EIO || err == ENXIO || err == ENODEV || err == EBADF)
        m_lost = true;
}

bool SerialPort::purgeInput() {
    if (tcflush(m_fd, TCIFLUSH) == 0)
        return true;
    fail("tcflush", errno);
    return false;
}

// Loops until every byte is taken, retrying on EINTR and waiting up to 5 s whenever the output
// queue is full.
bool SerialPort::write(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            // Each accepted piece moves the estimated idle time of the wire forward by its
            // characters, counting from now if the line is already idle: 100 bytes at 9600 8N1 put
            // it about 104 ms ahead, and a second write 50 ms later adds to the remaining 54 ms.
            m_lineFreeAt =
                std::max(m_lineFreeAt, std::chrono::steady_clock::now()) + m_characterTime * n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN) {
            fail("write", errno);
            return false;
        }
        // Output queue full: wait until the line takes more.
        pollfd pfd{m_fd, POLLOUT, 0};
        // A hang-up is reported as EIO, which marks the line lost; a time-out, failed poll or
        // POLLERR alone is reported as ETIMEDOUT, which does not.
        if (::poll(&pfd, 1, 5000) <= 0 || (pfd.revents & (POLLERR | POLLHUP))) {
            fail("write", pfd.revents & POLLHUP ? EIO : ETIMEDOUT);
            return false;
        }
    }
    return true;
}

bool SerialPort::stillOpen() {
    if (m_lost)
        return false;
    pollfd pfd{m_fd, POLLIN, 0};
    // A zero-timeout poll; a failed poll, or a descriptor with no hang-up, error or invalid flag,
    // counts as still open.
    if (::poll(&pfd, 1, 0) <= 0 || !(pfd.revents & (POLLHUP | POLLERR | POLLNVAL)))
        return true;
    fail("poll", EIO);
    return false;
}

// Appends to `out` rather than replacing it; count is the number of bytes added, and a time-out or
// EINTR gives an empty result that is not lost.
Transport::ReadResult SerialPort::read(std::string& out, std::chrono::milliseconds wait) {
    ReadResult result;
    pollfd pfd{m_fd, POLLIN, 0};
    const int ready = ::poll(&pfd, 1, static_cast<int>(wait.count()));
    if (ready < 0) {
        if (errno != EINTR) {
            fail("poll", errno);
            result.lost = true;
        }
        return result;
    }
    if (ready == 0)
        return result;
    // Woken without POLLIN means only hang-up or error flags were set, so the device is treated as
    // gone.
    if (!(pfd.revents & POLLIN)) {
        fail("poll", EIO);
        result.lost = true;
        return result;
    }
    int waiting = 0;
    // FIONREAD sizes the read to what the driver holds; if it fails or reports nothing, 4096 bytes
    // are tried.
    if (ioctl(m_fd, FIONREAD, &waiting) != 0 || waiting <= 0)
        waiting = 4096;
    const std::size_t before = out.size();
    out.resize(before + static_cast<std::size_t>(waiting));
    const ssize_t n = ::read(m_fd, out.data() + before, static_cast<std::size_t>(waiting));
    if (n > 0) {
        out.resize(before + static_cast<std::size_t>(n));
        result.count = static_cast<std::size_t>(n);
        return result;
    }
    // The unused space is cut back so `out` keeps only its earlier contents.
    out.resize(before);
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return result;
    // Readable but nothing to read: the device has gone (unplugged adapter, closed pty).
    fail("read", n == 0 ? EIO : errno);
    result.lost = true;
    m_lost = true;
    return result;
}

} // namespace quendal
