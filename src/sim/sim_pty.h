#pragma once

#include <memory>
#include <optional>
#include <string>

namespace quendal::sim {

// The simulator's end of a pseudo-terminal. The program opens slavePath() as
// its serial port. A slave descriptor stays open here so the line survives
// the program closing its end, and so the rate the program set can be read.
class SimPty {
public:
    // Creates the pair with the slave in raw mode at `baud`; null and a reason on failure.
    static std::unique_ptr<SimPty> open(int baud, std::string& error);
    ~SimPty();
    SimPty(const SimPty&) = delete;
    SimPty& operator=(const SimPty&) = delete;

    int masterFd() const { return m_master; }
    const std::string& slavePath() const { return m_slavePath; }
    // The baud rate the program set on its end.
    std::optional<int> clientRate() const;

    // Bytes written to the program that it has not read yet.
    int unreadByClient() const;

    // A symbolic link to the slave, removed again when the pty closes.
    bool createLink(const std::string& path, std::string& error);
    // Drops the line: the program's end sees it vanish.
    void close();
    bool isOpen() const { return m_master >= 0; }

private:
    SimPty(int master, int slave, std::string slavePath);

    int m_master = -1;
    int m_slave = -1;
    std::string m_slavePath;
    std::string m_linkPath;
};

} // namespace quendal::sim
