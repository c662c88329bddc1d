/*
 * Each call to next() scans the accumulated bytes for one complete frame. It drops bytes before
 * the first STX and restarts at a later STX that comes before the ETX. Bytes after the frame taken
 * stay buffered for the next call, so feed() and next() can alternate freely.
 */
#include "sim_frame_splitter.h"

#include "link/control_bytes.h"

namespace quendal::sim {

std::optional<std::string> SimFrameSplitter::next() {
    for (;;) {
        const std::size_t start = m_buffer.find(ctl::STX);
        if (start == std::string::npos) {
            // No STX anywhere: nothing held can become a frame, so all of it is dropped.
            m_buffer.clear();
            return std::nullopt;
        }
        m_buffer.erase(0, start);
        const std::size_t etx = m_buffer.find(ctl::ETX, 1);
        const std::size_t restart = m_buffer.find(ctl::STX, 1);
        // Example: "<STX>0I<STX>0IVR<ETX>" drops "<STX>0I" and loops to cut out the second frame.
        if (restart != std::string::npos && (etx == std::string::npos || restart < etx)) {
            m_buffer.erase(0, restart); // an unfinished frame followed by a new one
            continue;
        }
        if (etx == std::string::npos) {
            // An unfinished frame beyond kMaxFrameBytes is thrown away so the buffer cannot grow
            // without bound.
            if (m_buffer.size() > kMaxFrameBytes)
                m_buffer.clear();
            return std::nullopt;
        }
        std::size_t end = etx + 1;
        if (m_crLfTrailer) {
            // Wait for CR LF; anything else after ETX ends the frame at the ETX.
            static constexpr char trailer[] = {ctl::CR, ctl::LF};
            std::size_t matched = 0;
            while (matched < 2 && end + matched < m_buffer.size() &&
                   m_buffer[end + matched] == trailer[matched])
                ++matched;
            // Trace: "<STX>A<ETX><CR>" matches one byte and reaches the end, so it waits;
            // "<STX>A<ETX>Z" matches none before "Z", so the frame ends at the ETX and "Z" stays
            // buffered.
            if (matched < 2 && end + matched == m_buffer.size())
                return std::nullopt;
            end += matched;
        }
        std::string frame = m_buffer.substr(0, end);
        m_buffer.erase(0, end);
        return frame;
    }
}

bool SimFrameSplitter::awaitingTrailer() const {
    // The search starts at 1 because a held unfinished frame begins with its STX at position 0.
    return m_buffer.find(ctl::ETX, 1) != std::string::npos;
}

} // namespace quendal::sim
