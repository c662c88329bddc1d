#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace quendal::test {

// Runs the quendal-sim executable as a separate process for as long as the
// object lives and reads the pseudo-terminal path (or TCP port) it prints first.
class SimProcess {
public:
    explicit SimProcess(const std::vector<std::string>& args);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // The first line the simulator printed: the pty path.
    const std::string& firstLine() const { return m_firstLine; }
    bool started() const { return !m_firstLine.empty(); }
    // The next line of its output, waiting up to 5 s (empty when none came).
    std::string nextLine();
    // Sends `signal` and returns the exit status, -1 when it did not exit normally.
    int finish(int signal);
    // Ends the simulator now.
    void stop();

    static std::string executable();

private:
    pid_t m_pid = -1;
    int m_stdout = -1;
    std::string m_firstLine;
};

} // namespace quendal::test
