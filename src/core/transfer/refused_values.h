#pragma once

#include <string>

namespace quendal {

class Operator;

// The values of a parameter or register send that the controller answered
// with NAK: it kept its old value for them, so the send is not complete.
class RefusedValues {
public:
    // `label` names the value, e.g. "2P17" or "R12".
    void note(const std::string& label);
    bool any() const { return m_count > 0; }
    // Tells the operator how many of `total` values were refused, and the first.
    void report(Operator& op, int total) const;

private:
    int m_count = 0;
    std::string m_first;
};

} // namespace quendal
