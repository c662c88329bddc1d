#pragma once

#include "frame_responder.h"

#include <atomic>
#include <string>
#include <thread>

namespace quendal::test {

// A FrameResponder served on a pseudo-terminal from its own thread. With a
// baud rate it answers as late as a real line of that rate would let it:
// each command is taken when its last byte would have arrived and the reply
// is handed over when its last byte would have been sent.
class PtyController {
public:
    PtyController(FrameResponder& responder, int pacedBaud = 0);
    ~PtyController();
    PtyController(const PtyController&) = delete;
    PtyController& operator=(const PtyController&) = delete;

    bool ok() const { return m_master >= 0; }
    const std::string& slavePath() const { return m_slavePath; }

private:
    void serve();

    FrameResponder& m_responder;
    int m_baud;
    int m_master = -1;
    std::string m_slavePath;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace quendal::test
