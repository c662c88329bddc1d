#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace quendal::test {

// A network namespace inside the test's own one (the test runs under
// "unshare -rn"), linked by a veth pair: here `outer` with <net>.1, there
// "eth0" with <net>.2 and `mac`, and a simulated VKL controller ("VKL 9.9")
// serving TCP 22222 and the address packet. No packet leaves these namespaces.
class InnerNetwork {
public:
    InnerNetwork(const std::string& outer, const std::string& net, const std::string& mac);
    ~InnerNetwork();

    bool ok() const { return m_ok; }
    // The simulator's log: it exists once the simulator runs; empty while it was asked nothing.
    const std::filesystem::path& log() const { return m_log; }
    // "ip -4 -o addr show dev eth0" in the inner namespace.
    std::string addresses() const;

    // Whether user and network namespaces (unshare -rn, ip, nsenter) are there.
    static bool available();
    // Runs this executable again under "unshare -rn" with `flag`=1 in its
    // environment, the network set-up file read from an empty folder
    // (placeholders), and `arguments`; its exit status.
    static int rerunInside(const char* flag, const std::string& arguments);
    static int shell(const std::string& command);
    static std::string output(const std::string& command);
    // Polls `condition` for up to three seconds.
    static bool waitFor(const std::function<bool()>& condition);

private:
    struct Process {
        explicit Process(std::vector<std::string> args);
        ~Process();
        pid_t pid = -1;
    };

    Process m_holder;
    std::string m_enter;
    std::unique_ptr<Process> m_sim;
    std::filesystem::path m_log;
    bool m_ok = false;
};

} // namespace quendal::test
