#include "frame_replay.h"

#include "link/command_frame.h"

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace quendal::bench {

namespace {

constexpr int kBaud = 115200;

int openRaw(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    termios tio{};
    ::tcgetattr(fd, &tio);
    ::cfmakeraw(&tio);
    ::cfsetspeed(&tio, B115200); // kBaud
    ::tcsetattr(fd, TCSANOW, &tio);
    return fd;
}

bool writeAll(int fd, const std::string& frame) {
    for (std::size_t done = 0; done < frame.size();) {
        const ssize_t n = ::write(fd, frame.data() + done, frame.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        pollfd pfd{fd, POLLOUT, 0}; // the pty's buffer is full
        if (::poll(&pfd, 1, 5000) <= 0)
            return false;
    }
    return true;
}

// Sends the recorded frame and reads until the reply is complete; true when
// it is the reply the program got, byte for byte.
bool exchange(int fd, const sim::SimFrameRecord& record, ControllerType type) {
    const std::string& frame = record.raw;
    if (!writeAll(fd, frame))
        return false;
    // A second for the reply once the frame itself has crossed the line.
    const auto frameMs = static_cast<int>(frame.size() * 10'000 / kBaud);
    std::string received;
    char buffer[4096];
    while (!ReplyComplete(received, type)) {
        pollfd pfd{fd, POLLIN, 0};
        if (::poll(&pfd, 1, 1000 + frameMs) <= 0)
            return false;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            received.append(buffer, static_cast<std::size_t>(n));
    }
    return received == record.reply;
}

} // namespace

std::optional<double> replaySeconds(const std::string& ptyPath, ControllerType type,
                                    const std::vector<sim::SimFrameRecord>& records) {
    const int fd = openRaw(ptyPath);
    if (fd < 0)
        return std::nullopt;
    const auto start = std::chrono::steady_clock::now();
    bool whole = true;
    for (const auto& record : records)
        if (!(whole = exchange(fd, record, type)))
            break;
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ::close(fd);
    if (!whole)
        return std::nullopt;
    return std::chrono::duration<double>(elapsed).count();
}

} // namespace quendal::bench
