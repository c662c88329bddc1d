/*
 * Implements program upload, download, the directory and the autorun setting over each
 * controller's ProgramMemory. An upload starts with "QP name S n", answered "O", "V", "E" or "K";
 * after "V", a "J" agrees to overwrite, and the data that follows is taken by the takeData
 * interceptor. A download starts with "QP name R", answered "O" plus the line count; "J" then
 * hands out the program as one block, or on VKL one line at a time. ProgramMemory::phase carries
 * the state from one command to the next. A new announce or read, "N", "IFL" or "QPE" abandons any
 * transfer under way.
 */
#include "program_memory_commands.h"

#include "link/control_bytes.h"
#include "program_command_text.h"
#include "program_memory.h"
#include "program_run.h"
#include "sim_command_table.h"
#include "sim_controller.h"

#include <charconv>

namespace quendal::sim {

namespace {

// QRA/WRA and PRQ-alpha keep each program line in slots of this many characters.
constexpr std::size_t kLineWidth = 32;
using Phase = ProgramMemory::Phase;

ProgramMemory& memoryOf(const SimCommand& cmd) { return cmd.controller.state<ProgramMemory>(); }
bool isVkl(const SimCommand& cmd) { return cmd.controller.type == ControllerType::Vkl; }
bool isPrq(const SimCommand& cmd) { return cmd.controller.type == ControllerType::PrqAlpha; }

// This never truncates; callers that need an exact width cut the result afterwards.
std::string padded(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string withoutTrailingBlanks(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// The body of a QRA/WRA or PRQ-alpha data block (after ACK, ETB and the
// name, before EOT) as 32-character slots; a longer line fills two slots.
std::vector<std::string> slotsOf(std::string_view body) {
    // A 40-character line becomes a 32-character slot and an 8-character slot, and an empty body
    // gives no lines. Blanks are stripped so the padding from blockListing is not stored.
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < body.size(); at += kLineWidth)
        lines.push_back(withoutTrailingBlanks(std::string(body.substr(at, kLineWidth))));
    return lines;
}

// The program text of a VKL upload (after ETB and the 8-character name, up
// to EOT): lines ended by CR.
std::vector<std::string> vklLinesOf(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // A final piece without CR still becomes a line: "A\r\rB" gives "A", "" and "B".
        std::size_t end = text.find(ctl::CR, start);
        if (end == std::string_view::npos)
            end = text.size();
        lines.push_back(std::string(text.substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

// "J" for a QRA/WRA or PRQ-alpha program: a head (ETB and the padded name),
// the 32-character lines, and a tail (EOT and, for PRQ-alpha, the line count
// in three digits).
std::string blockListing(const std::string& name, const std::vector<std::string>& lines, bool prq) {
    std::string text(1, ctl::ETB);
    // The name is padded and then cut to 6 characters (PRQ-alpha) or 8, so "LONGNAME12" is sent as
    // "LONGNAME".
    text += padded(name, prq ? 6 : 8).substr(0, prq ? 6 : 8);
    for (const std::string& line : lines)
        text += padded(line, kLineWidth);
    text += ctl::EOT;
    if (prq) {
        // The count is kept modulo 1000 and padded with zeros: 7 lines give "007", and 1005 lines
        // give "005".
        const std::string count = std::to_string(lines.size() % 1000);
        text += std::string(3 - count.size(), '0') + count;
    } else {
        text += ctl::ETB;
    }
    return text;
}

SimReply announce(const SimCommand& cmd, const ProgramCommandText& command) {
    ProgramMemory& memory = memoryOf(cmd);
    // Any transfer under way is abandoned. transferName is set before the branches so that, after
    // a "V", the later "J" and data still know the name.
    memory.endTransfer();
    memory.transferName = command.name;
    if (memory.find(command.name)) {
        if (isVkl(cmd)) {
            // Clears transferName as well, so nothing of this announce remains.
            memory.endTransfer(); // VKL replaces programs only by deleting all
            return SimReply::ack("E");
        }
        memory.phase = Phase::OverwriteQuestion;
        return SimReply::ack("V");
    }
    // Only a new name needs a free place; overwriting an existing program passes the check above
    // without testing capacity.
    if (memory.full()) {
        memory.endTransfer();
        return SimReply::ack("K");
    }
    memory.phase = isVkl(cmd) ? Phase::VklBlocks : Phase::DataBlock;
    return SimReply::ack("O");
}

SimReply startReading(const SimCommand& cmd, const ProgramCommandText& command) {
    ProgramMemory& memory = memoryOf(cmd);
    memory.endTransfer();
    const auto* lines = memory.find(command.name);
    if (!lines)
        return SimReply::ack("F");
    memory.transferName = command.name;
    memory.phase = isVkl(cmd) ? Phase::VklLines : Phase::Listing;
    // A 12-line program, for example, answers "O12".
    return SimReply::ack("O" + std::to_string(lines->size()));
}

SimReply readLine(const SimCommand& cmd, const ProgramCommandText& command) {
    const auto* lines = memoryOf(cmd).find(command.name);
    // Line numbers count from 1, so 0 or a number past the end gives NAK. The transfer phase is
    // left untouched.
    if (!lines || command.number < 1 || static_cast<std::size_t>(command.number) > lines->size())
        return SimReply::nak();
    return SimReply::ack((*lines)[static_cast<std::size_t>(command.number) - 1]);
}

SimReply programCommand(const SimCommand& cmd) {
    // The text starts with "QP", as isMemoryProgramCommand has already checked.
    const auto command = ProgramCommandText::parse(cmd.text.substr(2));
    if (!command)
        return SimReply::nak();
    switch (command->kind) {
    case 'S':
        return announce(cmd, *command);
    case 'R':
        return startReading(cmd, *command);
    default:
        // Only 'N' can reach this branch, since parse accepts nothing besides 'S', 'R' and 'N'.
        return readLine(cmd, *command);
    }
}

bool isMemoryProgramCommand(std::string_view text) {
    if (!text.starts_with("QP"))
        return false;
    const auto command = ProgramCommandText::parse(text.substr(2));
    // "N…A" (start at a line) is left to other handlers; only the "N…R" line read is handled here.
    return command && (command->kind != 'N' || command->suffix == 'R');
}

// "J": agrees to overwrite, or hands out the program being read.
SimReply answerJ(const SimCommand& cmd) {
    ProgramMemory& memory = memoryOf(cmd);
    if (memory.phase == Phase::OverwriteQuestion) {
        // Only QRA/WRA and PRQ-alpha reach OverwriteQuestion, because VKL answers "E" instead, so
        // the data arrives as a single block.
        memory.phase = Phase::DataBlock;
        return SimReply::ack("O");
    }
    if (memory.phase == Phase::VklLines) {
        const auto* lines = memory.find(memory.transferName);
        // For a 3-line program, the first three "J" get the lines, the fourth gets EOT, and the
        // fifth gets a plain ACK that ends the transfer.
        if (lines && memory.nextLine < lines->size())
            return SimReply::ack((*lines)[memory.nextLine++]);
        if (!memory.endSent) {
            memory.endSent = true;
            return SimReply::ack(std::string(1, ctl::EOT));
        }
        memory.endTransfer();
        return SimReply::ack();
    }
    if (memory.phase == Phase::Listing) {
        const auto* lines = memory.find(memory.transferName);
        // The name is copied because endTransfer clears transferName. A listing ends after this
        // single reply whatever it holds.
        const std::string name = memory.transferName;
        memory.endTransfer();
        if (lines)
            return SimReply::ack(blockListing(name, *lines, isPrq(cmd)));
    }
    // A "J" outside these phases gives NAK, as does a listing whose program has since been erased.
    return SimReply::nak();
}

// The data that follows an "O": taken whatever it contains.
std::optional<SimReply> takeData(const SimCommand& cmd) {
    ProgramMemory& memory = memoryOf(cmd);
    if (memory.phase == Phase::DataBlock) {
        const std::size_t nameWidth = isPrq(cmd) ? 6 : 8;
        const std::string_view text = cmd.text;
        // The block is ACK, ETB, a name of nameWidth characters, the body and EOT, and anything
        // shorter cannot hold them. Returning nullopt after ending the upload lets the command
        // reach the ordinary handlers.
        if (text.size() < 3 + nameWidth || text[0] != ctl::ACK || text[1] != ctl::ETB ||
            text.back() != ctl::EOT) {
            memory.endTransfer(); // not the data block: the upload is off
            return std::nullopt;
        }
        // The body starts after ACK, ETB and the name, and stops before the final EOT. On
        // PRQ-alpha, a 75-character block gives a body starting at 8 with 66 characters.
        memory.store(memory.transferName,
                     slotsOf(text.substr(2 + nameWidth, text.size() - 3 - nameWidth)));
        memory.endTransfer();
        return SimReply::ack();
    }
    if (memory.phase == Phase::VklBlocks) {
        // The first VKL block must start with ETB. Later blocks are appended, and each one is
        // acknowledged even before EOT arrives.
        if (memory.vklData.empty() && (cmd.text.empty() || cmd.text.front() != ctl::ETB)) {
            memory.endTransfer();
            return std::nullopt;
        }
        memory.vklData += cmd.text;
        const std::size_t eot = memory.vklData.find(ctl::EOT);
        if (eot != std::string::npos) {
            // Skips ETB and the 8-character name, and min keeps start no greater than EOT.
            // Anything received after EOT is discarded.
            const std::size_t start = std::min<std::size_t>(9, eot);
            memory.store(memory.transferName,
                         vklLinesOf(std::string_view(memory.vklData).substr(start, eot - start)));
            memory.endTransfer();
        }
        return SimReply::ack();
    }
    return std::nullopt;
}

std::optional<long> indexOf(std::string_view text) {
    long n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole argument must be a decimal number.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return n;
}

SimReply directory(const SimCommand& cmd) {
    const auto index = indexOf(cmd.argument);
    const auto& programs = memoryOf(cmd).programs();
    // The directory counts from 1: "IP1" names the first stored program.
    if (!index || *index < 1 || static_cast<std::size_t>(*index) > programs.size())
        return SimReply::nak();
    return SimReply::ack(ProgramMemoryCommands::directoryEntry(
        programs[static_cast<std::size_t>(*index) - 1], isVkl(cmd), isPrq(cmd)));
}

// "IFR" is acknowledged and changes nothing.
SimReply acknowledge(const SimCommand&) { return SimReply::ack(); }

} // namespace

std::string ProgramMemoryCommands::directoryEntry(const StoredProgram& program, bool vkl, bool prq) {
    if (vkl)
        return program.name;
    // A 3-line "DEMO" on QRA/WRA gives "DEMO" padded to 8 characters, a blank and "3".
    return padded(program.name, prq ? 6 : 8) + " " + std::to_string(program.lines.size());
}

std::vector<std::string> ProgramMemoryCommands::asStored(ControllerType type,
                                                         const std::vector<std::string>& lines) {
    if (type == ControllerType::Vkl)
        return lines;
    // Each line is padded to 32 characters before the split, so a short line takes one slot and a
    // 40-character line two, matching what an uploaded data block stores.
    std::string body;
    for (const std::string& line : lines)
        body += padded(line, kLineWidth);
    return slotsOf(body);
}

void ProgramMemoryCommands::install(SimCommandTable& table) {
    // takeData is added as an interceptor, so while a transfer expects data, a frame that looks
    // like any other command is taken as that data.
    table.addInterceptor(takeData);
    table.addPrefix("IP", directory);
    table.addExact("IFR", acknowledge);
    table.addExact("IFL", [](const SimCommand& cmd) {
        memoryOf(cmd).endTransfer();
        return SimReply::ack();
    });
    // "QPE" ends program work: a transfer under way and a program running.
    table.addExact("QPE", [](const SimCommand& cmd) {
        memoryOf(cmd).endTransfer();
        cmd.controller.state<ProgramRun>().stop();
        return SimReply::ack();
    });
    table.addPattern(isMemoryProgramCommand, programCommand);
    table.addExact("J", answerJ);
    table.addExact("N", [](const SimCommand& cmd) {
        memoryOf(cmd).endTransfer();
        return SimReply::ack();
    });
    // Deletes every program and the autorun name. The "QDP" prefix below erases one program by
    // name, or answers NAK if none has that name.
    table.addExact("QDP*.*", [](const SimCommand& cmd) {
        memoryOf(cmd).clear();
        return SimReply::ack();
    });
    table.addPrefix("QDP", [](const SimCommand& cmd) {
        return memoryOf(cmd).erase(std::string(cmd.argument)) ? SimReply::ack() : SimReply::nak();
    });
    table.addExact("IBR", [](const SimCommand& cmd) { return SimReply::ack(memoryOf(cmd).autorun); });
    // The autorun name can only be set to a program that is stored.
    table.addPrefix("IBS", [](const SimCommand& cmd) {
        ProgramMemory& memory = memoryOf(cmd);
        const std::string name(cmd.argument);
        if (!memory.find(name))
            return SimReply::nak();
        memory.autorun = name;
        return SimReply::ack();
    });
}

} // namespace quendal::sim
