// What a client of the server mode sends: chunks, each one command for the
// shared controller, or the pieces of a program upload after "SEND". The
// server's link reaches a simulated controller of each type.
// Properties: a chunk with a NUL, an empty or an oversized one is refused as
// garbage; an answered command sends the client one reply frame; a command
// without a reply sends nothing; a password command never reaches the log.
//
// Input: type, then chunks, each a length byte and that many bytes.
#include "fuzz_bytes.h"
#include "link/control_bytes.h"
#include "link/controller_link.h"
#include "link/server_relay.h"
#include "manual_clock.h"
#include "scripted_operator.h"
#include "sim_bus.h"
#include "sim_transport.h"

namespace {

using namespace quendal;

// The secret of a password command ("PA"/"PS" and the password), if any.
std::string_view secretOf(std::string_view chunk) {
    if (chunk.size() < 6 || (chunk.substr(0, 2) != "PA" && chunk.substr(0, 2) != "PS"))
        return {};
    return chunk.substr(2);
}

// What a log line took from the client or the controller: the text after the
// relay's own words, so a password that happens to be one of those words
// ("command") is not taken for a leak. The masked form of a password command
// is the relay's own text too.
std::string_view variablePartOf(std::string_view line) {
    for (const std::string_view own : {"command ", "  ACK ", "  NAK "}) {
        if (line.starts_with(own)) {
            line.remove_prefix(own.size());
            if (line.size() == 10 && line.substr(2) == "********")
                return {};
            return line;
        }
    }
    return line.starts_with("upload of ") || line.starts_with("SEND: ") || line.starts_with("  no reply")
               ? std::string_view{}
               : line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzBytes in(data, size);
    const auto type = static_cast<ControllerType>(in.choose(3));

    sim::SimBus bus;
    bus.addController(type, '0');
    test::ManualClock clock;
    test::ScriptedOperator op;
    ControllerLink link(op, clock);
    link.controllerType = type;
    link.addressPrefix = type == ControllerType::PrqAlpha ? "" : "0";
    link.timeoutMs = 200;
    link.setPortOpener([&](const std::string&, const std::string&, std::string&) {
        auto transport = std::make_unique<sim::SimTransport>(bus, clock);
        transport->setIdleCallback([&](std::chrono::milliseconds wait) { clock.advance(wait); });
        return transport;
    });
    link.TogglePort("/dev/ttyS0", "115200, n, 8, 1");

    std::vector<std::string> sent;
    std::vector<std::string> log;
    ServerRelay relay(
        link,
        [&](std::string_view bytes) {
            sent.emplace_back(bytes);
            return true;
        },
        [&](const std::string& line) { log.push_back(line); });

    while (!in.rest().empty()) {
        const std::size_t length = std::min<std::size_t>(in.byte(), in.rest().size());
        const std::string chunk(in.rest().substr(0, length));
        for (std::size_t i = 0; i < length; ++i)
            in.byte();
        const bool wasCollecting = relay.collecting();
        sent.clear();
        log.clear();
        const ServerRelay::Outcome outcome = relay.received(chunk);
        if (!wasCollecting && (chunk.empty() || chunk.find('\0') != std::string::npos))
            fuzz::require(outcome == ServerRelay::Outcome::Garbage, "garbage is refused");
        if (outcome == ServerRelay::Outcome::Answered) {
            fuzz::require(!sent.empty() && sent.back().starts_with(ctl::STX),
                          "an answered command ends with a reply frame");
            fuzz::require(!relay.collecting(), "an answered command ends an upload");
        }
        if (outcome == ServerRelay::Outcome::NoReply)
            for (const auto& bytes : sent)
                fuzz::require(bytes == "OK", "no reply frame for a command without reply");
        const std::string_view secret = secretOf(chunk);
        if (!wasCollecting && !secret.empty())
            for (const auto& line : log)
                fuzz::require(variablePartOf(line).find(secret) == std::string::npos,
                              "no password in the log");
        if (outcome == ServerRelay::Outcome::Garbage)
            relay.reset(); // the server drops the client
    }
    return 0;
}
