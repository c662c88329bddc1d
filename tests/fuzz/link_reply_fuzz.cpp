// What a controller sends back, as a byte stream through a transport, for
// the three controller types with checksum on and off. The link waits for
// the reply's end and cuts out status and text.
// Properties: a reply split at any point into two reads parses the same as
// when it arrives whole; a reply framed the way controllers frame it gives
// back its status and text.
#include "fake_transport.h"
#include "fuzz_bytes.h"
#include "link/command_frame.h"
#include "link/controller_link.h"
#include "scripted_operator.h"
#include "sim_bus.h"

namespace {

using namespace quendal;
using namespace std::chrono_literals;

struct Outcome {
    bool ok = false;
    LinkFailure failure = LinkFailure::None;
    unsigned char status = 0;
    std::string text;
    bool operator==(const Outcome&) const = default;
};

Outcome exchange(ControllerType type, bool checksum, const std::string& command,
                 const std::vector<std::string>& reads) {
    test::ScriptedOperator op;
    test::ManualClock clock;
    ControllerLink link(op, clock);
    link.controllerType = type;
    link.checksumOn = checksum;
    link.addressPrefix = "0";
    link.setPortOpener([&clock](const std::string&, const std::string&, std::string&) {
        auto transport = std::make_unique<test::FakeTransport>(clock);
        transport->replies.emplace_back();
        return transport;
    });
    link.TogglePort("/dev/fake0", "115200, n, 8, 1");
    auto& transport = static_cast<test::FakeTransport&>(*link.serialTransport());
    for (const auto& bytes : reads)
        transport.replies.front().push_back({1ms, bytes});
    if (transport.replies.front().empty())
        transport.replies.clear();

    Outcome outcome;
    outcome.text = "unchanged";
    outcome.ok = link.SendCommand(command, outcome.text, false);
    outcome.failure = link.lastFailure();
    outcome.status = link.lastStatus;
    fuzz::require(outcome.ok || outcome.text == "unchanged", "reply left alone on failure");
    fuzz::require(link.timedOut == (outcome.failure == LinkFailure::Timeout), "time-out flag");
    return outcome;
}

// The reply as the link sees it: up to its first terminator, which ends it.
std::string firstReply(std::string_view stream, ControllerType type) {
    const std::size_t end = stream.find(replyTerminator(type));
    return std::string(end == std::string_view::npos ? stream : stream.substr(0, end + 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzBytes in(data, size);
    const auto type = static_cast<ControllerType>(in.choose(3));
    const bool checksum = in.flag();
    const std::string command = in.flag() ? "J" : "IVR";
    const std::size_t split = in.word();
    const std::string reply = firstReply(in.rest(), type);

    const Outcome whole = exchange(type, checksum, command, {reply});
    const std::size_t at = reply.empty() ? 0 : split % (reply.size() + 1);
    const Outcome parts =
        exchange(type, checksum, command, {reply.substr(0, at), reply.substr(at)});
    fuzz::require(whole == parts, "a reply split in two reads parses the same as whole");
    if (!reply.empty() && reply.back() == replyTerminator(type)) {
        fuzz::require(whole.ok, "a terminated reply completes the transaction");
        const ParsedReply parsed = ParseReply(reply, type, checksum);
        fuzz::require(whole.text == parsed.text && whole.status == parsed.status,
                      "transaction returns the parsed reply");
    }

    // The same text framed by a controller: its status and text come back.
    const std::string text(in.rest().substr(0, std::min<std::size_t>(in.rest().size(), 200)));
    if (text.find(replyTerminator(type)) == std::string::npos) {
        sim::SimController controller(type, '0', 115200);
        controller.checksumMode = checksum && type != ControllerType::PrqAlpha;
        const char status = in.flag() ? ctl::ACK : ctl::NAK;
        const std::string framed = sim::SimBus::frameReply(controller, status, text);
        const ParsedReply parsed = ParseReply(framed, type, controller.checksumMode);
        fuzz::require(parsed.status == static_cast<unsigned char>(status),
                      "status of a framed reply");
        fuzz::require(parsed.text == text, "text of a framed reply");
    }
    return 0;
}
