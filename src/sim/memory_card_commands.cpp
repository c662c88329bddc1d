/*
 * Implements the card commands on top of MemoryCard, the program memory and the parameter and
 * register memory. Every command except SM goes through onCard, which refuses other families, a
 * missing card and a busy card before the action runs. Save copies one kind of working memory into
 * a card object, load copies it back, and erase and format remove objects. Save, load, erase and
 * format set the status to ready on success, and each refusal through refuse() records a code that
 * SM reports later. Only a save and a format make the card busy.
 */
#include "memory_card_commands.h"

#include "memory_card.h"
#include "parameter_register_commands.h"
#include "parameter_register_memory.h"
#include "program_memory.h"
#include "sim_command_table.h"
#include "sim_controller.h"

#include <charconv>

namespace quendal::sim {

namespace {

MemoryCard& cardOf(const SimCommand& cmd) {
    return cmd.controller.state<MemoryCard>();
}

// Refuses with `status` left for "SM".
SimReply refuse(MemoryCard& card, const char* status) {
    card.status = status;
    return SimReply::nak();
}

// Runs `action` on the card when the controller has one that can take a
// command now: other families, a missing card and a busy card refuse.
template <class Action> SimCommandTable::Handler onCard(Action action) {
    return [action](const SimCommand& cmd) {
        if (cmd.controller.type != ControllerType::PrqAlpha)
            return SimReply::nak();
        MemoryCard& card = cardOf(cmd);
        if (!card.present)
            return refuse(card, MemoryCard::kNoCard);
        // A busy card is refused without touching the status, so SM keeps answering "A" until the
        // busy time ends.
        if (card.busy(cmd.now))
            return SimReply::nak();
        return action(card, cmd);
    };
}

bool validName(std::string_view name) {
    // A name has 1 to kNameLength (6) characters; "ABCDEFG" is refused without a status change.
    return !name.empty() && name.size() <= MemoryCard::kNameLength;
}

std::string padded(const std::string& text, std::size_t width) {
    // Text already as wide as the width or wider comes back unchanged and is never cut.
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// The index is 1-based: with three objects "IM3" answers the last, and "IM0", "IM4" or "IMx" are
// refused. For program "AB" with 12 lines, the answer is "PAB     12": the kind, the name padded
// to six, a blank and the line count.
SimReply directory(MemoryCard& card, const SimCommand& cmd) {
    std::size_t index = 0;
    const auto [end, ec] =
        std::from_chars(cmd.argument.data(), cmd.argument.data() + cmd.argument.size(), index);
    if (ec != std::errc() || end != cmd.argument.data() + cmd.argument.size() || index < 1 ||
        index > card.objects().size())
        return SimReply::nak();
    const CardObject& object = card.objects()[index - 1];
    return SimReply::ack(std::string(1, object.kind) +
                         padded(object.name, MemoryCard::kNameLength) + " " +
                         std::to_string(object.data.size()));
}

// The controller's working memory of one kind, as a card object holds it;
// nullopt when there is nothing to save.
std::optional<std::vector<std::string>> workingMemory(char kind, const SimCommand& cmd,
                                                      const std::string& name) {
    SimController& controller = cmd.controller;
    if (kind == 'P') {
        const ProgramMemory& memory = controller.state<ProgramMemory>();
        // A program of the given name wins; failing that, a memory holding exactly one program
        // saves that one under the new name.
        if (const auto* lines = memory.find(name))
            return *lines;
        if (memory.programs().size() == 1)
            return memory.programs().front().lines;
        return std::nullopt;
    }
    ParameterRegisterMemory& values = ParameterRegisterCommands::memoryOf(controller);
    std::vector<std::string> data;
    if (kind == 'A') {
        // Parameters are flattened axis by axis: all of axis 1's values first, then axis 2's,
        // perAxis values each.
        const int perAxis = parameterCountOf(controller.type);
        for (int axis = 1; axis <= values.axisCount(); ++axis)
            for (int number = 1; number <= perAxis; ++number)
                data.push_back(values.parameter(axis, number));
    } else {
        for (int number = 1; number <= values.registerCount(); ++number)
            data.push_back(values.registerValue(number));
    }
    return data;
}

bool loadIntoController(const CardObject& object, const SimCommand& cmd) {
    SimController& controller = cmd.controller;
    if (object.kind == 'P') {
        ProgramMemory& memory = controller.state<ProgramMemory>();
        // A full program memory refuses a new name but still lets an existing program be
        // overwritten.
        if (!memory.find(object.name) && memory.full())
            return false;
        memory.store(object.name, object.data);
        return true;
    }
    ParameterRegisterMemory& values = ParameterRegisterCommands::memoryOf(controller);
    const int perAxis = parameterCountOf(controller.type);
    for (std::size_t i = 0; i < object.data.size(); ++i) {
        const int k = static_cast<int>(i);
        if (object.kind == 'A' && k / perAxis < values.axisCount())
            values.setParameter(k / perAxis + 1, k % perAxis + 1, object.data[i]);
        else if (object.kind == 'R' && k < values.registerCount())
            values.handle("R" + std::to_string(k + 1) + "S" + object.data[i]);
    }
    return true;
}

SimCommandTable::Handler save(char kind) {
    return onCard([kind](MemoryCard& card, const SimCommand& cmd) {
        const std::string name(cmd.argument);
        if (!validName(name))
            return SimReply::nak();
        // The order of the checks decides the status: an existing name is reported before a full
        // card, and both before an empty working memory.
        if (card.find(kind, name))
            return refuse(card, MemoryCard::kNameExists);
        if (card.full())
            return refuse(card, MemoryCard::kCardFull);
        auto data = workingMemory(kind, cmd, name);
        if (!data)
            return refuse(card, MemoryCard::kNothingToSave);
        card.put(kind, name, std::move(*data));
        card.status = MemoryCard::kReady;
        // The busy time starts at the command time; for busyAfterSave (100 ms by default), every
        // card command except SM is refused.
        card.keepBusy(cmd.now + card.busyAfterSave);
        return SimReply::ack();
    });
}

SimCommandTable::Handler load(char kind) {
    return onCard([kind](MemoryCard& card, const SimCommand& cmd) {
        // The name is not length-checked here; a name missing from the card is reported as not on
        // the card.
        const CardObject* object = card.find(kind, std::string(cmd.argument));
        if (!object)
            return refuse(card, MemoryCard::kNotOnCard);
        // A program memory with no room gives a NAK that leaves the status as it was.
        if (!loadIntoController(*object, cmd))
            return SimReply::nak();
        card.status = MemoryCard::kReady;
        return SimReply::ack();
    });
}

SimCommandTable::Handler erase(char kind) {
    return onCard([kind](MemoryCard& card, const SimCommand& cmd) {
        if (!card.erase(kind, std::string(cmd.argument)))
            return refuse(card, MemoryCard::kNotOnCard);
        card.status = MemoryCard::kReady;
        return SimReply::ack();
    });
}

SimReply status(const SimCommand& cmd) {
    if (cmd.controller.type != ControllerType::PrqAlpha)
        return SimReply::nak();
    MemoryCard& card = cardOf(cmd);
    if (!card.present)
        return SimReply::ack(MemoryCard::kNoCard);
    // Busy overrides the stored status, and a missing card answers "1" instead of a NAK.
    return SimReply::ack(card.busy(cmd.now) ? MemoryCard::kBusy : card.status);
}

} // namespace

void MemoryCardCommands::install(SimCommandTable& table) {
    table.addPrefix("IM", onCard(directory));
    // The name follows the prefix directly, as in "SPAB" or "QDMRAB".
    for (const char kind : {'P', 'A', 'R'}) {
        table.addPrefix(std::string("S") + kind, save(kind));
        table.addPrefix(std::string("L") + kind, load(kind));
        table.addPrefix(std::string("QDM") + kind, erase(kind));
    }
    // Format empties every kind at once and acknowledges immediately; the card then stays busy for
    // formatTime.
    table.addExact("QDM*.*", onCard([](MemoryCard& card, const SimCommand& cmd) {
                       card.format(cmd.now);
                       return SimReply::ack();
                   }));
    table.addExact("SM", status);
}

} // namespace quendal::sim
