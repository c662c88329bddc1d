#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quendal {

// A port parameter string such as "115200, n, 8, 1": baud, parity letter, data bits, stop bits.
struct SerialParams {
    int baud = 9600;
    char parity = 'n'; // n, e, o, m, s
    int dataBits = 8;
    int stopBits = 1;

    // Accepts the fields separated by commas and/or blanks; parity is case-insensitive.
    static std::optional<SerialParams> parse(std::string_view text);
    // "115200, n, 8, 1"
    std::string toString() const;
    bool operator==(const SerialParams&) const = default;
};

// The rates offered for a serial port, including the non-standard 14400 and 28800.
inline constexpr int kSerialBaudRates[] = {300,   600,   1200,  2400,  4800,   9600,  14400,
                                           19200, 28800, 38400, 57600, 115200, 230400};

} // namespace quendal
