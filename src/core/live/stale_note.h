#pragma once

#include <string>

namespace quendal {

class ControllerLink;

// The words a live window shows over values that no longer update: empty
// while they do, else why not ("not updated: no answer").
class StaleNote {
public:
    // A read failed: the reason comes from the link's last failure.
    void markFailed(const ControllerLink& link);
    // The controller refused the reads (NAK): the values are the last answered.
    void markRefused();
    void clear() { m_text.clear(); }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

} // namespace quendal
