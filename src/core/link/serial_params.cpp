/*
 * Parses and prints serial parameter strings. splitFields breaks the text at commas and blanks,
 * and toInt accepts only whole-field decimal integers. parse checks each of the four fields.
 * toString writes the "baud, parity, data, stop" form that parse reads back.
 */
#include "link/serial_params.h"

#include <cctype>
#include <charconv>
#include <vector>

namespace quendal {

// A run of commas and blanks counts as one separator, so "115200,,n 8 1" gives four fields and no
// field is ever empty.
static std::vector<std::string_view> splitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ',' || std::isspace(static_cast<unsigned char>(text[i]))))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ',' && !std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        if (i > start)
            fields.push_back(text.substr(start, i - start));
    }
    return fields;
}

static std::optional<int> toInt(std::string_view field) {
    int value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // Trailing text such as "8N" fails here.
    if (ec != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

std::optional<SerialParams> SerialParams::parse(std::string_view text) {
    const auto fields = splitFields(text);
    // Parity must be a single character, so "none" is rejected.
    if (fields.size() != 4 || fields[1].size() != 1)
        return std::nullopt;
    SerialParams params;
    const auto baud = toInt(fields[0]);
    const auto data = toInt(fields[2]);
    const auto stop = toInt(fields[3]);
    const char parity = static_cast<char>(std::tolower(static_cast<unsigned char>(fields[1][0])));
    // Baud must be positive, data bits 5 to 8, and stop bits 1 or 2.
    if (!baud || *baud <= 0 || !data || *data < 5 || *data > 8 || !stop || (*stop != 1 && *stop != 2))
        return std::nullopt;
    // Parity was lower-cased above, so "E" passes and is stored as 'e'.
    if (std::string_view("neoms").find(parity) == std::string_view::npos)
        return std::nullopt;
    params.baud = *baud;
    params.parity = parity;
    params.dataBits = *data;
    params.stopBits = *stop;
    return params;
}

std::string SerialParams::toString() const {
    return std::to_string(baud) + ", " + parity + ", " + std::to_string(dataBits) + ", " +
           std::to_string(stopBits);
}

} // namespace quendal
