#include "pty_controller.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

namespace quendal::test {

PtyController::PtyController(FrameResponder& responder, int pacedBaud)
    : m_responder(responder), m_baud(pacedBaud) {
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0)
        return;
    if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        ::close(m_master);
        m_master = -1;
        return;
    }
    m_slavePath = ::ptsname(m_master);
    // The slave's line settings belong to the program that opens it; start raw
    // so nothing is echoed before it does.
    const int slave = ::open(m_slavePath.c_str(), O_RDWR | O_NOCTTY);
    if (slave >= 0) {
        termios settings{};
        if (::tcgetattr(slave, &settings) == 0) {
            ::cfmakeraw(&settings);
            ::tcsetattr(slave, TCSANOW, &settings);
        }
        ::close(slave);
    }
    m_thread = std::thread([this] { serve(); });
}

PtyController::~PtyController() {
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_master >= 0)
        ::close(m_master);
}

// Sleeps most of the way and spins the rest: a sleeping thread on a virtual
// machine wakes a few hundred microseconds late, more than a reply takes.
static void waitUntil(std::chrono::steady_clock::time_point due) {
    const auto margin = std::chrono::microseconds(500);
    if (due - std::chrono::steady_clock::now() > margin)
        std::this_thread::sleep_until(due - margin);
    while (std::chrono::steady_clock::now() < due) {
    }
}

void PtyController::serve() {
    using Clock = std::chrono::steady_clock;
    const auto wireTime = [this](std::size_t bytes) {
        return std::chrono::nanoseconds(m_baud > 0 ? static_cast<long long>(bytes) * 10 *
                                                         1'000'000'000LL / m_baud
                                                   : 0);
    };
    // Wake up on time: the default 50 µs timer slack would add to every reply.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    std::size_t frameBytes = 0;
    Clock::time_point frameStart{};
    char buffer[4096];
    while (!m_stop) {
        pollfd fd{m_master, POLLIN, 0};
        if (::poll(&fd, 1, 20) <= 0 || !(fd.revents & POLLIN)) {
            if (fd.revents & (POLLHUP | POLLERR))
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        if (frameBytes == 0)
            frameStart = Clock::now();
        frameBytes += static_cast<std::size_t>(n);
        const std::string reply = m_responder.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
        if (reply.empty())
            continue;
        waitUntil(frameStart + wireTime(frameBytes) + wireTime(reply.size()));
        frameBytes = 0;
        std::size_t written = 0;
        while (written < reply.size()) {
            const ssize_t w = ::write(m_master, reply.data() + written, reply.size() - written);
            if (w <= 0)
                break;
            written += static_cast<std::size_t>(w);
        }
    }
}

} // namespace quendal::test
