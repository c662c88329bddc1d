#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A controller at the far end of a real pseudo-terminal, answering from a
// table on its own thread (the program under test waits on the one GUI
// thread). It answers only frames for its address; with `requireChecksum` it
// refuses unchecked frames with NAK.
class PtyController {
public:
    explicit PtyController(bool vkl = false);
    ~PtyController();
    PtyController(const PtyController&) = delete;
    PtyController& operator=(const PtyController&) = delete;

    const std::string& path() const { return m_path; }

    void setReply(const std::string& command, const std::string& reply);
    void setAddress(char address);
    // Frames received, as "<address>:<command>" ("-:IVR" for a frame without address).
    std::vector<std::string> heard() const;
    void clearHeard();

private:
    void serve();
    void answer(const std::string& frame);

    int m_master = -1;
    std::string m_path;
    bool m_vkl;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_replies;
    char m_address = '0';
    std::vector<std::string> m_heard;
    std::thread m_thread;
};
