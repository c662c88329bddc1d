#include "secret_input.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>

namespace quendal::cli {

namespace {

// Echo off for as long as it lives; restored also when reading fails.
class EchoOff {
public:
    EchoOff() {
        m_active = tcgetattr(STDIN_FILENO, &m_saved) == 0;
        if (!m_active)
            return;
        termios quiet = m_saved;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        quiet.c_lflag |= ECHONL;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    ~EchoOff() {
        if (m_active)
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_saved);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    termios m_saved{};
    bool m_active = false;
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
    err << prompt << std::flush;
    const EchoOff echoOff;
    return fromStream(std::cin);
}

} // namespace quendal::cli
