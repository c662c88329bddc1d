#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quendal {

class ControllerLink;

// Direct mode: the operator types one controller command at a time. The
// history keeps what was typed, newest first, at most 21 entries; the log
// gets one line per answered command.
class DirectMode {
public:
    static constexpr std::size_t kHistoryLimit = 21;

    explicit DirectMode(ControllerLink& link) : m_link(link) {}

    // Enter in the entry box: the text goes to the top of the history as
    // typed, unless it carries a password ("PA…", "PS…").
    void remember(const std::string& typed);
    const std::vector<std::string>& history() const { return m_history; }

    // Up and Down in the entry walk the history as a shell does: each Up one
    // command further back, Down forward again and, past the newest, back to
    // `current` as it stood when the walk began. nullopt at either end.
    std::optional<std::string> recallOlder(const std::string& current);
    std::optional<std::string> recallNewer();

    // Sends the text (upper-cased when asked). Returns the log line (a note
    // instead when the link is busy with another transaction), or nullopt
    // when the transaction failed (the link has reported why).
    std::optional<std::string> send(const std::string& typed, bool upperCase);

    static std::string toUpper(std::string text);

private:
    ControllerLink& m_link;
    std::vector<std::string> m_history;
    int m_recalled = -1; // index into the history while walking it
    std::string m_draft;
};

} // namespace quendal
