/*
 * Converts the text fields of the set-up controls into a SetupPacket. macFieldsOf splits a vendor
 * prefix at its colons to pre-fill the MAC fields. packetFrom reads the six MAC fields as hex
 * bytes and the four address fields as decimal bytes, and stops at the first bad field with a
 * translated message.
 */
#include "link/network_setup_form.h"

#include "app/string_ids_net.h"
#include "app/string_table.h"

#include <charconv>

namespace quendal {

namespace {

// One to `maxDigits` digits of `base` and nothing else, at most 255.
std::optional<std::uint8_t> byteOf(const std::string& text, int base, std::size_t maxDigits) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto [at, fault] = std::from_chars(text.data(), end, value, base);
    // The length limit rejects "0ff" in a two-digit hex field, and the 255 bound rejects "300".
    // Signs and trailing text fail in from_chars.
    if (text.empty() || text.size() > maxDigits || fault != std::errc() || at != end || value > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

} // namespace

NetworkSetupForm::MacFields NetworkSetupForm::macFieldsOf(const std::string& vendorPrefix) {
    MacFields fields;
    std::size_t field = 0;
    for (const char c : vendorPrefix) {
        if (c == ':') {
            // Text after the colon that ends the sixth field is dropped.
            if (++field == fields.size())
                break;
            continue;
        }
        // With "02:51:56:00:0", fields 1 to 4 get two hex digits each, field 5 gets "0" and field
        // 6 stays empty.
        fields[field] += c;
    }
    return fields;
}

std::optional<SetupPacket> NetworkSetupForm::packetFrom(const MacFields& mac,
                                                        const AddressFields& address,
                                                        std::string& error) {
    SetupPacket packet;
    for (std::size_t i = 0; i < mac.size(); ++i) {
        const auto byte = byteOf(mac[i], 16, 2);
        if (!byte) {
            // The message gets the field number counted from 1 and the field's text, so an empty
            // sixth MAC field reports "6" and "".
            error = formatText(tr(sid::MacFieldInvalid), {std::to_string(i + 1), mac[i]});
            return std::nullopt;
        }
        packet.mac[i] = *byte;
    }
    for (std::size_t i = 0; i < address.size(); ++i) {
        const auto byte = byteOf(address[i], 10, 3);
        if (!byte) {
            error = formatText(tr(sid::AddressFieldInvalid), {std::to_string(i + 1), address[i]});
            return std::nullopt;
        }
        packet.address[i] = *byte;
    }
    return packet;
}

} // namespace quendal
