#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace quendal::sim {

// What became of a received frame.
enum class FrameFate {
    Answered,     // a controller replied (ACK or NAK)
    NotAddressed, // no controller on the bus has the frame's address
    WrongRate,    // sent at another baud rate than the line's: not heard
    Suppressed,   // heard, but the line is told never to answer
    AfterDrop,    // arrived after the line was dropped (--close-after)
};

struct SimFrameRecord {
    std::string raw;          // the frame as received
    int controllerIndex = -1; // the controller it reached, -1 for none
    FrameFate fate = FrameFate::Answered;
    std::string reply;        // the reply bytes, without injected noise
};

// Every frame the simulator received, for tests (records()) and, with a file
// attached, one line per frame flushed as it is written.
class SimFrameLog {
public:
    SimFrameLog() = default;
    ~SimFrameLog();
    SimFrameLog(const SimFrameLog&) = delete;
    SimFrameLog& operator=(const SimFrameLog&) = delete;

    // A long-running simulator writes its file only and keeps nothing in memory.
    void setKeepRecords(bool keep);
    // Appends to `path`; false (errno set) when it cannot be opened.
    bool writeTo(const std::string& path);
    void record(SimFrameRecord entry);
    std::vector<SimFrameRecord> records() const;
    void clear();

    // The file line of one record, e.g. "<STX>0IVR<ETX><CR><LF>  controller 0  answered  <STX><ACK>…".
    static std::string formatLine(const SimFrameRecord& entry);
    static const char* fateName(FrameFate fate);

private:
    mutable std::mutex m_mutex;
    std::vector<SimFrameRecord> m_records;
    std::FILE* m_file = nullptr;
    bool m_keep = true;
};

} // namespace quendal::sim
