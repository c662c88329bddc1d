/*
 * Runs the simulator as a child process whose standard output feeds a pipe, reads that output line
 * by line, and ends it. The constructor forks, execs and reads the first line; stop signals, reaps
 * and closes the pipe, and the destructor calls it.
 */
#include "sim_process.h"

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quendal::test {

std::string SimProcess::executable() {
    return QUENDAL_SIM_EXECUTABLE;
}

SimProcess::SimProcess(const std::vector<std::string>& args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return;
    m_pid = fork();
    if (m_pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<std::string> all{executable()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit skips the parent's copied cleanup.
        _exit(127);
    }
    // Closing the parent's write end lets reads see end of file once the child exits.
    close(pipeFds[1]);
    m_stdout = pipeFds[0];
    m_firstLine = nextLine();
}

std::string SimProcess::nextLine() {
    std::string line;
    char c = 0;
    while (m_stdout >= 0) {
        pollfd pfd{m_stdout, POLLIN, 0};
        // The 5 s wait applies per byte, so a whole line may take longer.
        if (poll(&pfd, 1, 5000) <= 0 || read(m_stdout, &c, 1) != 1 || c == '\n')
            break;
        line += c;
    }
    return line;
}

int SimProcess::finish(int signal) {
    if (m_pid <= 0)
        return -1;
    kill(m_pid, signal);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void SimProcess::stop() {
    finish(SIGTERM);
    if (m_stdout >= 0) {
        close(m_stdout);
        m_stdout = -1;
    }
}

SimProcess::~SimProcess() {
    stop();
}

} // namespace quendal::test
