#include "secret_input.h"

#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <iostream>

namespace quendal::cli {

namespace {

termios g_saved{};

// Ctrl+C or a kill while echo is off: the terminal gets its echo back first.
void restoreAndRaise(int signal) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Echo off for as long as it lives; restored also when reading fails or the
// program is interrupted.
class EchoOff {
public:
    EchoOff() {
        m_active = tcgetattr(STDIN_FILENO, &g_saved) == 0;
        if (!m_active)
            return;
        m_int = std::signal(SIGINT, restoreAndRaise);
        m_term = std::signal(SIGTERM, restoreAndRaise);
        termios quiet = g_saved;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        quiet.c_lflag |= ECHONL;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    ~EchoOff() {
        if (!m_active)
            return;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved);
        std::signal(SIGINT, m_int);
        std::signal(SIGTERM, m_term);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    bool m_active = false;
    void (*m_int)(int) = SIG_DFL;
    void (*m_term)(int) = SIG_DFL;
};

} // namespace

std::optional<std::string> SecretInput::fromStream(std::istream& in) {
    std::string line;
    if (!std::getline(in, line))
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

std::optional<std::string> SecretInput::fromTerminal(const std::string& prompt, std::ostream& err) {
    if (isatty(STDIN_FILENO) != 1)
        return std::nullopt;
    // Echo goes off (and earlier typing is flushed) before the prompt shows,
    // so what is typed once the prompt is there is neither echoed nor dropped.
    const EchoOff echoOff;
    err << prompt << std::flush;
    return fromStream(std::cin);
}

} // namespace quendal::cli
