/*
 * Derives a decimal count from a controller reply or from a printf-style text, and formats values
 * with "%.*f", so only a count and never a format text reaches snprintf. It also turns doubles
 * into ints within the limits.
 */
#include "motion/number_format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace quendal {

namespace {
constexpr int kMaxDecimals = 12;
}

NumberFormat NumberFormat::fromReply(std::string_view reply) {
    // Counts the digits after the first '.': "12.500" gives 3, while "12." and "12" give 0. The
    // result is capped at kMaxDecimals.
    const auto dot = reply.find('.');
    if (dot == std::string_view::npos) {
        return NumberFormat(0);
    }
    int digits = 0;
    for (std::size_t i = dot + 1;
         i < reply.size() && std::isdigit(static_cast<unsigned char>(reply[i])); ++i) {
        ++digits;
    }
    return NumberFormat(std::min(digits, kMaxDecimals));
}

std::optional<NumberFormat> NumberFormat::parse(std::string_view text) {
    if (text == "%f") {
        return NumberFormat(6);
    }
    if (text.starts_with("%0.")) {
        text.remove_prefix(3);
    } else if (text.starts_with("%.")) {
        text.remove_prefix(2);
    } else {
        return std::nullopt;
    }
    // What remains must be one or two digits and an 'f': "%0.3f" leaves "3f"; "%0.f" and "%0.123f"
    // are rejected.
    if (text.size() < 2 || text.size() > 3 || text.back() != 'f') {
        return std::nullopt;
    }
    text.remove_suffix(1);
    int decimals = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return std::nullopt;
        }
        decimals = decimals * 10 + (c - '0');
    }
    // Two digits allow up to 99, but anything above 12 is refused.
    if (decimals > kMaxDecimals) {
        return std::nullopt;
    }
    return NumberFormat(decimals);
}

std::string NumberFormat::format(double value) const {
    char text[64];
    // A return of 64 or more means the text was cut short, for example 1e70 with 2 decimals; %g
    // then gives a short form.
    const int n = std::snprintf(text, sizeof text, "%.*f", m_decimals, value);
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof text) {
        // Only values beyond any axis travel get here; keep them readable.
        std::snprintf(text, sizeof text, "%g", value);
    }
    // "-0.000": a coordinate that rounds to zero is written without sign.
    std::string result = text;
    // "-0.00" becomes "0.00", but "-0.01" keeps its sign because it holds a digit other than 0.
    if (result.starts_with('-') && result.find_first_not_of("0.", 1) == std::string::npos) {
        result.erase(0, 1);
    }
    return result;
}

int clampedInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // NaN is handled above because clamp cannot order it. Example: 3e9 gives 2147483647, and 2.9
    // is truncated to 2.
    return static_cast<int>(std::clamp(value, -2147483648.0, 2147483647.0));
}

} // namespace quendal
