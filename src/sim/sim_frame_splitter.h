#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quendal::sim {

// Cuts command frames out of the bytes a line delivers: STX … ETX, followed
// by CR LF on the lines of the families that use it. Bytes outside a frame
// are skipped; a new STX before the ETX starts the frame over.
class SimFrameSplitter {
public:
    static constexpr std::size_t kMaxFrameBytes = 1u << 20;

    explicit SimFrameSplitter(bool crLfTrailer) : m_crLfTrailer(crLfTrailer) {}

    void feed(std::string_view bytes) { m_buffer += bytes; }
    // The next complete frame (raw bytes including STX and terminator), if any.
    std::optional<std::string> next();
    // Bytes held after the last frame taken (the start of a later one).
    std::size_t pending() const { return m_buffer.size(); }
    // Whether the held frame has its ETX and waits only for its CR LF.
    bool awaitingTrailer() const;

private:
    bool m_crLfTrailer;
    std::string m_buffer;
};

} // namespace quendal::sim
