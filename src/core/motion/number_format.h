#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quendal {

// The format in which coordinates are written into generated programs:
// "%0.<d>f" with d digits after the point, as the controller reports its
// axis factor.
class NumberFormat {
public:
    NumberFormat() = default;
    explicit NumberFormat(int decimals) : m_decimals(decimals) {}

    // From a "P3R" reply: as many decimals as the reply has digits after
    // its "." (none without one).
    static NumberFormat fromReply(std::string_view reply);
    // Accepts only the form "%0.<d>f" (also "%.<d>f" and "%f"), so that a
    // format from a command line can never reach printf unchecked.
    static std::optional<NumberFormat> parse(std::string_view text);

    int decimals() const { return m_decimals; }
    std::string text() const { return "%0." + std::to_string(m_decimals) + "f"; }
    std::string format(double value) const;

private:
    int m_decimals = 0;
};

// A number read from a file or a reply as an int, limits kept (NaN reads as 0).
int clampedInt(double value);

} // namespace quendal
