/*
 * Registers the password commands on a command table, and every handler works on the controller's
 * ControllerProtection state. An interceptor runs first and turns any command that a locked
 * controller guards into a NAK. After it, "PWR", "PA", "PS" and "PWS" answer through that
 * protection state. A PRQ-alpha gets a NAK from each handler and is never stopped by the
 * interceptor.
 */
#include "password_commands.h"

#include "controller_protection.h"
#include "sim_command_table.h"
#include "sim_controller.h"

#include <charconv>

namespace quendal::sim {

namespace {

// Each handler and the interceptor check this first, so a PRQ-alpha never touches its protection
// state.
bool supported(const SimCommand& cmd) {
    return cmd.controller.type != ControllerType::PrqAlpha;
}

ControllerProtection& protectionOf(const SimCommand& cmd) {
    return cmd.controller.state<ControllerProtection>();
}

// A NAK carries no text, so `text` matters only when the command is accepted.
SimReply answer(bool accepted, std::string text = {}) {
    return accepted ? SimReply::ack(std::move(text)) : SimReply::nak();
}

SimReply setProtection(const SimCommand& cmd) {
    ControllerProtection& protection = protectionOf(cmd);
    int bits = 0;
    const auto [end, ec] =
        std::from_chars(cmd.argument.data(), cmd.argument.data() + cmd.argument.size(), bits);
    // The bits must be the whole argument, in decimal, from 0 to 7: "3" is accepted, while "8",
    // "-1", "3x" and an empty argument are refused. The command is also refused while protection
    // is not enabled.
    if (!supported(cmd) || !protection.enabled() || cmd.argument.empty() || ec != std::errc() ||
        end != cmd.argument.data() + cmd.argument.size() || bits < 0 || bits > 7)
        return SimReply::nak();
    protection.setProtection(bits);
    return SimReply::ack();
}

} // namespace

void PasswordCommands::install(SimCommandTable& table) {
    // Returning nullopt passes the command on to the other handlers; a nonzero refused area
    // answers it with NAK here.
    table.addInterceptor([](const SimCommand& cmd) -> std::optional<SimReply> {
        if (!supported(cmd) || protectionOf(cmd).refusedArea(cmd.text, cmd.controller.type) == 0)
            return std::nullopt;
        return SimReply::nak();
    });
    table.addExact("PWR", [](const SimCommand& cmd) {
        return answer(supported(cmd), protectionOf(cmd).stateText());
    });
    table.addPrefix("PA", [](const SimCommand& cmd) {
        return answer(supported(cmd) && protectionOf(cmd).enter(cmd.argument));
    });
    table.addPrefix("PS", [](const SimCommand& cmd) {
        return answer(supported(cmd) && protectionOf(cmd).change(cmd.argument));
    });
    table.addPrefix("PWS", setProtection);
}

} // namespace quendal::sim
