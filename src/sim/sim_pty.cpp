/*
 * Creates and owns a pseudo-terminal pair for the simulator. open() sets up the master, opens the
 * slave itself and leaves only the master non-blocking for reading and writing. Keeping the slave
 * open lets clientRate() and unreadByClient() query the line through it. close() removes any link
 * made by createLink() before closing both descriptors.
 */
#include "sim_pty.h"

#include "link/serial_line_speed.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace quendal::sim {

namespace {

std::string reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

} // namespace

std::unique_ptr<SimPty> SimPty::open(int baud, std::string& error) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) {
        error = reason("posix_openpt");
        return nullptr;
    }
    char name[128];
    // If any of the three steps fails, the master is closed; ptsname_r copies the slave's name
    // into the 128-byte buffer.
    if (grantpt(master) != 0 || unlockpt(master) != 0 || ptsname_r(master, name, sizeof name) != 0) {
        error = reason("pseudo-terminal set-up");
        ::close(master);
        return nullptr;
    }
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        error = reason(name);
        ::close(master);
        return nullptr;
    }
    // Raw from the start: no echo and no line discipline, before any client opens it.
    termios tio{};
    tcgetattr(slave, &tio);
    cfmakeraw(&tio);
    // CLOCAL ignores the modem-control lines and CREAD enables the receiver.
    tio.c_cflag |= CLOCAL | CREAD;
    tcsetattr(slave, TCSANOW, &tio);
    setLineSpeed(slave, baud);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    // new is used rather than make_unique because the constructor is private.
    return std::unique_ptr<SimPty>(new SimPty(master, slave, name));
}

SimPty::SimPty(int master, int slave, std::string slavePath)
    : m_master(master), m_slave(slave), m_slavePath(std::move(slavePath)) {}

SimPty::~SimPty() { close(); }

std::optional<int> SimPty::clientRate() const {
    if (m_slave < 0)
        return std::nullopt;
    return lineSpeed(m_slave);
}

int SimPty::unreadByClient() const {
    int waiting = 0;
    // FIONREAD on the slave counts the bytes in its input queue, that is, bytes written by the
    // master but not yet read; the result is also 0 on error or after close().
    if (m_slave < 0 || ioctl(m_slave, FIONREAD, &waiting) != 0)
        return 0;
    return waiting;
}

bool SimPty::createLink(const std::string& path, std::string& error) {
    struct stat st {};
    // Only a symbolic link is removed; a regular file at path stays, and symlink() then fails.
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        ::unlink(path.c_str()); // a link left behind by an earlier run; never a real file
    if (::symlink(m_slavePath.c_str(), path.c_str()) != 0) {
        error = reason(path.c_str());
        return false;
    }
    m_linkPath = path;
    return true;
}

void SimPty::close() {
    if (!m_linkPath.empty()) {
        ::unlink(m_linkPath.c_str());
        m_linkPath.clear();
    }
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
    // Resetting both to -1 makes a second close(), as from the destructor, do nothing.
    m_slave = m_master = -1;
}

} // namespace quendal::sim
