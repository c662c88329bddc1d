#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quendal {

class ControllerLink;

// The choices of the serial page of the interface sheet and the controller
// queries behind its "Advanced >>" part.
class SerialPageModel {
public:
    struct IntervalRange {
        int minimum;
        int maximum;
    };

    static const std::vector<std::string>& baudRates(); // "9600" ... "115200"
    static const std::vector<std::string>& dataBits();  // "7", "8"
    static const std::vector<std::string>& stopBits();  // "1", "2"
    // "none", "odd", "even"
    static const std::vector<std::string>& parities();

    // The update interval the page allows at a baud rate: slow lines poll less often.
    static IntervalRange intervalRange(int baud);
    // "115200, n, 8, 1": rate, first letter of the parity text, data and stop bits.
    static std::string parameterString(std::string_view baud, std::string_view parity,
                                       std::string_view dataBits, std::string_view stopBits);
    // The parity text for a parameter-string letter.
    static std::string parityText(char letter);

    // The controller's rate on interface 1 or 2 ("IC1R"), nullopt when unanswered.
    static std::optional<std::string> interfaceRate(ControllerLink& link, int interfaceNumber);
    // Sets interface n to a new rate ("IC1S57600"); the reply is the rate now in force.
    static std::optional<std::string> setInterfaceRate(ControllerLink& link, int interfaceNumber,
                                                       std::string_view rate);
};

} // namespace quendal
