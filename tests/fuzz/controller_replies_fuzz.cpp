// The replies a controller gives to the program's procedures, as they are
// decoded beyond the link: directory listings, version texts, program
// listings, parameter and register values. A controller answers each command
// with the next reply of the input (ACK or NAK and a text) and falls silent
// when the input ends, so every procedure meets its time-out at the latest.
// Properties: each procedure ends, and ends with the link free, no transfer
// left running and no progress bar left standing.
#include "fuzz_bytes.h"
#include "link/command_frame.h"
#include "link/controller_link.h"
#include "link/firmware_information.h"
#include "responder_transport.h"
#include "scripted_operator.h"
#include "transfer/parameter_transfer.h"
#include "transfer/program_directory.h"
#include "transfer/program_transfer.h"
#include "transfer/register_transfer.h"

namespace {

using namespace quendal;

// Replies separated by LF: the first byte's lowest bit chooses NAK, the rest
// is the text, without the bytes that would end the reply early.
class ReplyScript {
public:
    ReplyScript(std::string_view bytes, ControllerType type) : m_rest(bytes), m_type(type) {}

    bool hasMore() const { return !m_rest.empty(); }

    test::ResponderTransport::Reply next() {
        const std::size_t end = std::min(m_rest.find('\n'), m_rest.size());
        std::string_view item = m_rest.substr(0, end);
        m_rest.remove_prefix(std::min(end + 1, m_rest.size()));
        test::ResponderTransport::Reply reply;
        if (!item.empty()) {
            reply.status = (item.front() & 1) ? ctl::NAK : ctl::ACK;
            item.remove_prefix(1);
        }
        for (char c : item)
            if (c != replyTerminator(m_type))
                reply.text += c;
        return reply;
    }

private:
    std::string_view m_rest;
    ControllerType m_type;
};

bool runProcedure(unsigned which, TransferContext& context) {
    switch (which) {
    case 0:
        return ProgramDirectory(context).list(ListingMode::Controller).has_value();
    case 1:
        return FirmwareInformation::collect(context.link).has_value();
    case 2:
        return ProgramTransfer(context).receiveNamed({"PROG1", "B"});
    case 3:
        return ParameterTransfer(context).ReceiveParameters();
    case 4:
        return RegisterTransfer(context).ReceiveRegisters();
    default:
        return ProgramTransfer(context).sendProgram({"PROG1", {"MA 100", "MA 0", "END"}, false});
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzBytes in(data, size);
    const auto type = static_cast<ControllerType>(in.choose(3));
    const unsigned procedure = in.choose(6);
    ReplyScript script(in.rest(), type);

    test::ScriptedOperator op;
    test::ManualClock clock;
    ControllerLink link(op, clock);
    link.controllerType = type;
    link.addressPrefix = type == ControllerType::PrqAlpha ? "" : "0";
    link.setPortOpener([&](const std::string&, const std::string&, std::string&) {
        auto transport = std::make_unique<test::ResponderTransport>(
            type, [&](const std::string&) { return script.next(); }, clock);
        transport->answers = [&](const std::string&) { return script.hasMore(); };
        return transport;
    });
    link.TogglePort("/dev/responder", "115200, n, 8, 1");

    AppState state;
    state.controllerType = type;
    state.parameterCount = parameterCountOf(type);
    TransferContext context{link, op, state, {}};
    context.hooks.openReceivedProgram = [] {};
    context.hooks.openReceivedParameters = [] {};
    context.hooks.openReceivedRegisters = [] {};
    context.hooks.saveRecoveredPrograms = [](const std::vector<RecoveredProgram>&,
                                             std::string& error) {
        error.clear();
        return std::optional<std::filesystem::path>();
    };

    runProcedure(procedure, context);
    fuzz::require(!link.busy(), "the link is free after a procedure");
    fuzz::require(!state.transferRunning, "no transfer left running");
    fuzz::require(!op.progressActive(), "no progress bar left standing");
    return 0;
}
