#pragma once

#include "link/setup_packet.h"

#include <array>
#include <string>

namespace quendal {

// Sending the address packet from a chosen local interface, and the address
// fields the page shows for that interface.
class AddressAssignment {
public:
    struct Field {
        std::string text;
        bool editable = false;
    };

    // Sends the packet to 255.255.255.255:22222 out of the interface that
    // holds `localAddress`, from that address and port 22222. False with a
    // sentence in `error` ("Error sending Packet : <errno>" on a send failure).
    static bool send(const std::string& localAddress, const SetupPacket& packet,
                     const std::string& signature, std::string& error);

    // The network part of `address` (where the mask octet is 255) is fixed;
    // the host part is entered and starts at "0".
    static std::array<Field, 4> fieldsFor(const std::string& address, const std::string& mask);
};

} // namespace quendal
