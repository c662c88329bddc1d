/*
 * Cuts framed commands out of an incoming byte stream, passes each to the simulated memory and
 * builds framed ACK or NAK replies. It records every command and counts bytes in and out.
 */
#include "frame_responder.h"

#include "link/control_bytes.h"

namespace quendal::test {

std::string FrameResponder::feed(std::string_view bytes) {
    m_pending += bytes;
    bytesIn += static_cast<long>(bytes.size());
    std::string out;
    const bool vkl = m_memory.type() == ControllerType::Vkl;
    for (;;) {
        // Bytes before the first STX are dropped together with that frame; with no STX at all, the
        // whole buffer is discarded.
        const std::size_t start = m_pending.find(ctl::STX);
        if (start == std::string::npos) {
            m_pending.clear();
            break;
        }
        const std::size_t etx = m_pending.find(ctl::ETX, start);
        // VKL frames end at ETX, others at the LF after ETX. An incomplete frame stays pending
        // until the next feed.
        const std::size_t end = vkl ? etx : m_pending.find(ctl::LF, etx == std::string::npos ? start : etx);
        if (etx == std::string::npos || end == std::string::npos)
            break;
        const std::string command = m_pending.substr(start + 1, etx - start - 1);
        m_pending.erase(0, end + 1);
        commands.push_back(command);
        // With answerLimit n >= 0, only the first n commands get a reply and later ones are only
        // recorded; a negative limit answers all. Example: with limit 2, the third command gets no
        // reply.
        if (answerLimit >= 0 && static_cast<int>(commands.size()) > answerLimit)
            continue;
        out += reply(command);
    }
    bytesOut += static_cast<long>(out.size());
    return out;
}

std::string FrameResponder::reply(const std::string& command) {
    const auto answer = m_memory.handle(command);
    std::string frame(1, ctl::STX);
    // NAK when the memory gives no answer or refuses the command.
    frame += answer && answer->accepted ? ctl::ACK : ctl::NAK;
    if (answer)
        frame += answer->text;
    frame += ctl::ETX;
    if (m_memory.type() != ControllerType::Vkl)
        frame += "\r\n";
    return frame;
}

} // namespace quendal::test
