/*
 * Builds a separate network namespace for tests and runs the simulator inside it. The constructor
 * forks "unshare -n sleep 600" as a holder process and waits until its namespace differs from
 * ours. It then uses ip and nsenter through shell() to create a veth pair, address both ends and
 * start quendal-sim there. m_ok ends up true only if every step succeeded, and only then is the
 * simulator started.
 */
#include "inner_network.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace quendal::test {

using namespace std::chrono;

namespace {

// Waits until the process has its own network namespace.
bool ownNamespace(pid_t pid) {
    // Polls up to 200 times at 10 ms, about two seconds. Until unshare has run, the child still
    // shows our namespace, and a read error is simply retried.
    const auto mine = std::filesystem::read_symlink("/proc/self/ns/net");
    for (int i = 0; i < 200; ++i) {
        std::error_code ec;
        const auto theirs =
            std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/ns/net", ec);
        if (!ec && theirs != mine)
            return true;
        std::this_thread::sleep_for(milliseconds(10));
    }
    return false;
}

} // namespace

InnerNetwork::Process::Process(std::vector<std::string> args) {
    // args is taken by value, so its strings outlive the argv pointers built from them in the
    // child. Exit status 127 means exec failed.
    pid = ::fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
}

InnerNetwork::Process::~Process() {
    // Only a started child is signalled, and waitpid reaps it so no zombie is left.
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
}

InnerNetwork::InnerNetwork(const std::string& outer, const std::string& net, const std::string& mac)
    : m_holder({"unshare", "-n", "sleep", "600"}) {
    // The veth peer is moved into the holder's namespace by pid, so that namespace must exist
    // before any ip command runs.
    m_ok = ownNamespace(m_holder.pid);
    const std::string pid = std::to_string(m_holder.pid);
    m_enter = "nsenter -t " + pid + " -n ";
    // The && chain short-circuits: the first failing command skips the rest and leaves m_ok false.
    m_ok = m_ok && shell("ip link add " + outer + " type veth peer name eth0 netns " + pid) == 0 &&
           shell("ip addr add " + net + ".1/24 dev " + outer + " && ip link set " + outer +
                 " up") == 0 &&
           shell(m_enter + "sh -c 'ip link set lo up && ip link set eth0 address " + mac +
                 " && ip addr add " + net +
                 ".2/24 dev eth0 && ip link set eth0 up && "
                 "echo 0 > /proc/sys/net/ipv4/icmp_echo_ignore_broadcasts'") == 0;
    m_log = std::filesystem::temp_directory_path() /
            ("sim-" + outer + "-" + std::to_string(::getpid()));
    if (m_ok)
        m_sim = std::make_unique<Process>(std::vector<std::string>{
            "nsenter", "-t", pid, "-n", QUENDAL_SIM_EXECUTABLE, "--type", "vkl", "--version-text",
            "VKL 9.9", "--tcp", "22222", "--tcp-address", "0.0.0.0", "--net-setup", "--log",
            m_log.string()});
}

InnerNetwork::~InnerNetwork() {
    // The simulator is stopped and reaped before its log is removed. m_holder, declared first, is
    // destroyed last.
    m_sim.reset();
    std::filesystem::remove(m_log);
}

std::string InnerNetwork::addresses() const {
    return output(m_enter + "ip -4 -o addr show dev eth0");
}

bool InnerNetwork::available() {
    return shell("unshare -rn true 2>/dev/null") == 0 &&
           shell("command -v ip nsenter >/dev/null") == 0;
}

// Returns the rerun child's exit status as shell() reports it.
int InnerNetwork::rerunInside(const char* flag, const std::string& arguments) {
    const auto config =
        std::filesystem::temp_directory_path() / ("netns-config-" + std::to_string(::getpid()));
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    return shell("env " + std::string(flag) + "=1 XDG_CONFIG_HOME=" + config.string() +
                 " unshare -rn " + self + " " + arguments);
}

int InnerNetwork::shell(const std::string& command) {
    const int status = std::system(command.c_str());
    // A status that is not a normal exit, such as a command killed by a signal, becomes -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Collects the command's standard output. If the pipe cannot be opened, the result is an empty
// string.
std::string InnerNetwork::output(const std::string& command) {
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        ::pclose(pipe);
    }
    return text;
}

bool InnerNetwork::waitFor(const std::function<bool()>& condition) {
    // 300 polls at 10 ms give about three seconds.
    for (int i = 0; i < 300; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(milliseconds(10));
    }
    return false;
}

} // namespace quendal::test
