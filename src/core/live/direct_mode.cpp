#include "live/direct_mode.h"

#include "app/string_ids.h"
#include "app/string_table.h"
#include "link/controller_link.h"
#include "link/reply_log_line.h"
#include "live/passwort.h"

#include <algorithm>
#include <cctype>

namespace quendal {

void DirectMode::remember(const std::string& typed) {
    // A password typed here is sent, but never kept for recalling.
    if (Passwort::carriesSecret(typed))
        return;
    // From 20 entries on, the 21st goes before the new one comes in on top.
    if (m_history.size() >= kHistoryLimit)
        m_history.erase(m_history.begin() + (kHistoryLimit - 1));
    m_history.insert(m_history.begin(), typed);
    m_recalled = -1;
}

std::optional<std::string> DirectMode::recallOlder(const std::string& current) {
    if (m_recalled + 1 >= static_cast<int>(m_history.size()))
        return std::nullopt;
    if (m_recalled < 0)
        m_draft = current;
    return m_history[static_cast<std::size_t>(++m_recalled)];
}

std::optional<std::string> DirectMode::recallNewer() {
    if (m_recalled < 0)
        return std::nullopt;
    if (--m_recalled < 0)
        return m_draft;
    return m_history[static_cast<std::size_t>(m_recalled)];
}

std::string DirectMode::toUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::optional<std::string> DirectMode::send(const std::string& typed, bool upperCase) {
    // Typed while another transaction waits for its reply: the link takes no
    // second one, and saying nothing would look like a lost command.
    if (m_link.busy())
        return tr(sid::CommandNotSentWhileBusy) + "\r\n";
    std::string reply;
    if (!m_link.SendCommand(upperCase ? toUpper(typed) : typed, reply, true))
        return std::nullopt;
    return replyLogLine(m_link.lastStatus, reply);
}

} // namespace quendal
