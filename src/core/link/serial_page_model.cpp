/*
 * Supplies the serial page's choices and its controller rate queries. It holds static lists for
 * the choice boxes and an interval range whose lower bound rises as the baud rate drops. It
 * converts between parity text and the parameter string's letter. The IC commands go out through
 * quietQuery with a 200 ms time-out, and a NAK counts as no answer.
 */
#include "link/serial_page_model.h"

#include "link/control_bytes.h"
#include "link/controller_link.h"
#include "link/quiet_query.h"

#include <charconv>

namespace quendal {

namespace {
constexpr int kQueryTimeoutMs = 200;

// Reads the status of the latest transaction, so it must be called right after the query it
// judges.
bool refused(const ControllerLink& link) {
    return link.lastStatus == static_cast<unsigned char>(ctl::NAK);
}
} // namespace

const std::vector<std::string>& SerialPageModel::baudRates() {
    static const std::vector<std::string> rates = {"9600",  "14400", "19200", "28800",
                                                   "38400", "57600", "115200"};
    return rates;
}

const std::vector<std::string>& SerialPageModel::dataBits() {
    static const std::vector<std::string> bits = {"7", "8"};
    return bits;
}

const std::vector<std::string>& SerialPageModel::stopBits() {
    static const std::vector<std::string> bits = {"1", "2"};
    return bits;
}

const std::vector<std::string>& SerialPageModel::parities() {
    static const std::vector<std::string> parities = {"none", "odd", "even"};
    return parities;
}

// The minimum interval in ms rises as the line slows: 115200 gives 50, 57600 gives 150, 28800 or
// 38400 give 350, and 19200 or slower give 500. The maximum is always 1000.
SerialPageModel::IntervalRange SerialPageModel::intervalRange(int baud) {
    IntervalRange range{50, 1000};
    if (baud <= 57600)
        range.minimum = 150;
    if (baud <= 38400)
        range.minimum = 350;
    if (baud <= 19200)
        range.minimum = 500;
    return range;
}

std::string SerialPageModel::parameterString(std::string_view baud, std::string_view parity,
                                             std::string_view dataBits, std::string_view stopBits) {
    std::string text(baud);
    text += ", ";
    // Only the first letter is kept, so "odd" gives 'o' and an empty parity text gives 'n'.
    text += parity.empty() ? 'n' : parity.front();
    text += ", ";
    text += dataBits;
    text += ", ";
    text += stopBits;
    return text;
}

// The reverse of parameterString's letter. Any letter other than o or e, 'm' and 's' included,
// shows as "none".
std::string SerialPageModel::parityText(char letter) {
    switch (letter) {
    case 'o':
    case 'O':
        return "odd";
    case 'e':
    case 'E':
        return "even";
    default:
        return "none";
    }
}

std::optional<std::string> SerialPageModel::interfaceRate(ControllerLink& link,
                                                          int interfaceNumber) {
    std::string reply;
    // No reply and a NAK both give nullopt. Otherwise the reply text is returned as it stands.
    if (!quietQuery(link, "IC" + std::to_string(interfaceNumber) + "R", reply, kQueryTimeoutMs) ||
        refused(link))
        return std::nullopt;
    return reply;
}

std::optional<std::string> SerialPageModel::setInterfaceRate(ControllerLink& link,
                                                             int interfaceNumber,
                                                             std::string_view rate) {
    std::string reply;
    const std::string command = "IC" + std::to_string(interfaceNumber) + "S" + std::string(rate);
    // A refused rate is not in force: the controller still runs at the old one.
    if (!quietQuery(link, command, reply, kQueryTimeoutMs) || refused(link))
        return std::nullopt;
    // The new rate is shown; a reply without one still confirms the requested rate.
    int value = 0;
    // Only a leading number counts: "57600 OK" gives "57600". A reply with no leading number, such
    // as "", or one out of int range gives the requested rate.
    const auto [ptr, ec] = std::from_chars(reply.data(), reply.data() + reply.size(), value);
    if (ec != std::errc() || ptr == reply.data())
        return std::string(rate);
    return std::to_string(value);
}

} // namespace quendal
