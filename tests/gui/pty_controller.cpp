/*
 * Plays a controller behind a pseudo-terminal whose slave side is found at `path()`. The
 * constructor opens the master in raw mode and starts a thread running `serve`. `serve` polls
 * every 20 ms, collects bytes up to each ETX and hands the text after the nearest STX before it to
 * `answer`. `answer` records every frame in the heard list and replies only to frames that start
 * with the set address, using the reply table. The table, the address and the heard list are
 * shared with the test thread under `m_mutex`, and the destructor stops and joins the thread
 * before closing the master.
 */
#include "pty_controller.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {
constexpr char STX = '\x02';
constexpr char ETX = '\x03';
constexpr char ACK = '\x06';
} // namespace

PtyController::PtyController(bool vkl) : m_vkl(vkl) {
    // "IVR" has a reply from the start, and it differs between the VKL and the other variant.
    m_replies["IVR"] = vkl ? "VKL 4.02" : "QRA 2.10";
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
        return;
    m_path = ptsname(m_master);
    termios raw{};
    tcgetattr(m_master, &raw);
    // Raw mode passes STX, ETX and ACK through unchanged, with no echo and no line editing.
    cfmakeraw(&raw);
    tcsetattr(m_master, TCSANOW, &raw);
    m_thread = std::thread([this] { serve(); });
}

PtyController::~PtyController() {
    // `serve` checks `m_stop` at least once per 20 ms poll timeout, so the join returns quickly.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_master >= 0)
        close(m_master);
}

void PtyController::setReply(const std::string& command, const std::string& reply) {
    const std::lock_guard lock(m_mutex);
    m_replies[command] = reply;
}

void PtyController::setAddress(char address) {
    const std::lock_guard lock(m_mutex);
    m_address = address;
}

std::vector<std::string> PtyController::heard() const {
    const std::lock_guard lock(m_mutex);
    return m_heard;
}

void PtyController::clearHeard() {
    const std::lock_guard lock(m_mutex);
    m_heard.clear();
}

void PtyController::serve() {
    std::string pending;
    while (!m_stop) {
        pollfd pfd{m_master, POLLIN, 0};
        if (poll(&pfd, 1, 20) <= 0 || !(pfd.revents & POLLIN))
            continue;
        char buffer[256];
        const ssize_t n = read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            continue; // no slave open yet (EIO): keep waiting
        pending.append(buffer, static_cast<std::size_t>(n));
        // One read can hold several frames or part of one. Bytes up to each ETX are consumed, and
        // a frame without a preceding STX is dropped. An unfinished tail stays in `pending` for
        // the next read; for example, STX "0IVR" ETX calls `answer("0IVR")`.
        for (std::size_t end; (end = pending.find(ETX)) != std::string::npos;) {
            const std::size_t start = pending.rfind(STX, end);
            if (start != std::string::npos)
                answer(pending.substr(start + 1, end - start - 1));
            pending.erase(0, end + 1);
        }
    }
}

// `frame` is what stood between STX and ETX: [address] command [":" checksum].
void PtyController::answer(const std::string& frame) {
    std::string body = frame;
    const std::size_t colon = body.find(':');
    if (colon != std::string::npos)
        body.resize(colon);
    std::string reply;
    {
        const std::lock_guard lock(m_mutex);
        // With address '0', "0IVR" is recorded as "0:IVR" and looked up as "IVR". An empty or
        // otherwise-addressed frame is recorded as "-:" plus the whole body and gets no reply.
        const bool addressed = !body.empty() && body[0] == m_address;
        m_heard.push_back(addressed ? std::string(1, m_address) + ":" + body.substr(1) : "-:" + body);
        if (!addressed)
            return;
        const auto it = m_replies.find(body.substr(1));
        // A command missing from the table is still acknowledged, with an empty reply.
        reply = it == m_replies.end() ? std::string() : it->second;
    }
    std::string out{STX, ACK};
    out += reply;
    // ":00" is added only when the request carried a checksum; non-VKL replies end with CR LF.
    if (colon != std::string::npos)
        out += ":00";
    out += ETX;
    if (!m_vkl)
        out += "\r\n";
    [[maybe_unused]] const ssize_t written = write(m_master, out.data(), out.size());
}
