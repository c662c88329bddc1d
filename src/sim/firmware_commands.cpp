/*
 * Simulates firmware loading for the controller types. A raw receiver looks at incoming bytes
 * before line parsing: on a VKL bus it picks out system blocks (STX W … ETX), the closing "C" and
 * indexer records (EOT … ACK); on a QRA/WRA controller it follows the bootstrap byte stream.
 * Everything else is handed on. The table also gets KILL for VKL and the O-prefixed boot commands
 * for QRA/WRA. All state lives in the controller's SimFirmware. A load counts as good only when
 * the CRC stored in the image matches the one computed over it, and the version text reports the
 * outcome.
 */
#include "firmware_commands.h"

#include "sim_bus.h"
#include "sim_command_table.h"
#include "sim_controller.h"
#include "sim_firmware.h"

#include "link/control_bytes.h"
#include "transfer/firmware_crc.h"
#include "transfer/firmware_image.h"
#include "transfer/qra_system_image.h"

#include <cstdio>
#include <optional>

namespace quendal::sim {

namespace {

// Two hex digits per byte; a system frame is STX, 'W', five address digits, the data digits and
// ETX. With 256-byte blocks that is 512 digits in a 520-byte frame.
constexpr std::size_t kBlockDigits = 2 * FirmwareImage::kBlockSize;
constexpr std::size_t kSystemBlockBytes = 1 + 1 + 5 + kBlockDigits + 1; // STX W addr data ETX

// Only uppercase hex is accepted; lowercase letters make a field invalid.
std::optional<int> digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// No length limit here, so callers pass at most 5 digits; empty text yields 0. For example, "1F"
// gives 31.
std::optional<std::uint32_t> hexNumber(std::string_view text) {
    std::uint32_t value = 0;
    for (const char c : text) {
        const auto d = digit(c);
        if (!d)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(*d);
    }
    return value;
}

// Writes "address (5 digits) + 256 bytes (512 digits)" into `image`; false when malformed.
bool writeBlock(std::vector<std::uint8_t>& image, std::string_view text, bool damaged) {
    if (text.size() != 5 + kBlockDigits)
        return false;
    const auto address = hexNumber(text.substr(0, 5));
    // The address must be a multiple of the block size, and the whole block must fit in the image.
    // For example, "00100" (256) is accepted when the image has at least 512 bytes.
    if (!address || *address % FirmwareImage::kBlockSize != 0 ||
        *address + FirmwareImage::kBlockSize > image.size())
        return false;
    std::vector<std::uint8_t> block(FirmwareImage::kBlockSize);
    for (std::size_t i = 0; i < block.size(); ++i) {
        const auto byte = hexNumber(text.substr(5 + 2 * i, 2));
        if (!byte)
            return false;
        block[i] = static_cast<std::uint8_t>(*byte);
    }
    // Damage flips bit 4 of the middle byte while the write still reports success, so only the
    // later CRC check can catch it.
    if (damaged)
        block[block.size() / 2] ^= 0x10; // noise the loader does not notice
    std::copy(block.begin(), block.end(), image.begin() + *address);
    return true;
}

// Whether the CRC stored behind `region` matches the image.
std::optional<std::uint32_t> checkedCrc(const std::vector<std::uint8_t>& image,
                                        const FirmwareRegion& region) {
    const std::uint32_t crc = FirmwareCrc::compute(
        std::span(image).subspan(region.crcFirst, region.crcLast - region.crcFirst + 1));
    std::uint32_t stored = 0;
    // The stored CRC is little-endian at crcAt: bytes 78 56 34 12 read as 0x12345678.
    for (int i = 3; i >= 0; --i)
        stored = stored << 8 | image[region.crcAt + static_cast<std::size_t>(i)];
    if (stored != crc)
        return std::nullopt;
    return crc;
}

std::string crcText(std::uint32_t crc) {
    char text[16];
    // Eight uppercase hex digits, zero-padded, such as "0000ABCD".
    std::snprintf(text, sizeof text, "%08X", crc);
    return text;
}

std::string ack() {
    return std::string(1, ctl::ACK);
}
std::string refusal() {
    return std::string{ctl::STX, ctl::NAK, ctl::ETX};
}
std::string vklAck() {
    return std::string{ctl::STX, ctl::ACK, ctl::ETX};
}

std::string& indexerText(SimController& controller, int indexer) {
    // Indexer 1 is the X indexer; every other number is Y.
    return indexer == 1 ? controller.xIndexerText : controller.yIndexerText;
}

// EOT n op [address data] ACK.
std::string indexerRecord(SimController& controller, std::string_view record) {
    SimFirmware& fw = controller.state<SimFirmware>();
    // The shortest record is EOT, indexer digit, operation and ACK; the indexer must be '1' or
    // '2'.
    if (record.size() < 4 || (record[1] != '1' && record[1] != '2'))
        return refusal();
    const int indexer = record[1] - '0';
    auto& image = fw.indexerImage(indexer);
    // The body is what lies between the operation letter and the closing ACK.
    const std::string_view body = record.substr(3, record.size() - 4);
    switch (record[2]) {
    case 'E':
        // Erasing fills the whole indexer image with 0xFF.
        image.assign(image.size(), 0xFF);
        indexerText(controller, indexer) = "IDX loader: erased";
        return ack();
    case 'W':
        return writeBlock(image, body, fw.nextBlockDamaged()) ? ack() : refusal();
    case 'Z': {
        // Z ends the load: the stored CRC must match the image, or the load is refused.
        const auto crc = checkedCrc(image, FirmwareRegion::indexer());
        indexerText(controller, indexer) =
            crc ? "IDX firmware CRC " + crcText(*crc) : "IDX loader: CRC error, waiting for a load";
        return crc ? ack() : refusal();
    }
    default:
        return refusal();
    }
}

// "C" ends a system load: the new system runs when its CRC holds; otherwise
// the loader refuses the load and keeps waiting for one.
std::string closeSystemLoad(SimController& controller) {
    SimFirmware& fw = controller.state<SimFirmware>();
    // Cleared whatever the CRC shows, so a later "C" is no longer taken as a close but handed on.
    fw.systemLoading = false;
    const auto crc = checkedCrc(fw.systemImage(), FirmwareRegion::system());
    controller.versionText = crc ? "VKL system CRC " + crcText(*crc)
                                 : "VKL loader: system CRC error, waiting for a load";
    return crc ? vklAck() : refusal();
}

bool allHex(std::string_view text) {
    for (const char c : text)
        if (!digit(c))
            return false;
    return true;
}

// The VKL loaders' records among the bytes of a line.
SimRawResult vklRaw(SimController& controller, std::string_view pending) {
    using Kind = SimRawResult::Kind;
    SimFirmware& fw = controller.state<SimFirmware>();
    const char first = pending.front();
    if (first == ctl::EOT) {
        // An indexer record ends with ACK within its longest length; the ACK
        // is looked for only there, so how the reads fell cannot decide
        // whether a stray EOT swallows the bytes after it.
        constexpr std::size_t kLongestRecord = kSystemBlockBytes + 9;
        const std::size_t end = pending.substr(0, kLongestRecord).find(ctl::ACK);
        // With no ACK in reach, a full window hands on just the EOT so the bytes after it are
        // examined again. A shorter buffer waits for more.
        if (end == std::string_view::npos)
            return pending.size() >= kLongestRecord ? SimRawResult{Kind::Pass, 1, {}}
                                                    : SimRawResult{Kind::Wait, 0, {}};
        return {Kind::Take, end + 1, indexerRecord(controller, pending.substr(0, end + 1))};
    }
    if (first == ctl::STX) {
        if (pending.size() < 3)
            return {Kind::Wait, 0, {}};
        // Only the hex received so far is checked, so a partial frame of valid digits waits. A
        // non-hex byte drops to the hand-on path.
        if (pending[1] == 'W' && allHex(pending.substr(2, kSystemBlockBytes - 3))) {
            if (pending.size() < kSystemBlockBytes)
                return {Kind::Wait, 0, {}};
            // A frame whose last byte is not ETX is not a block and is handed on.
            if (pending[kSystemBlockBytes - 1] == ctl::ETX) {
                // Loading is marked as running even when the block turns out malformed.
                fw.systemLoading = true;
                const bool ok =
                    writeBlock(fw.systemImage(), pending.substr(2, kSystemBlockBytes - 3),
                               fw.nextBlockDamaged());
                return {Kind::Take, kSystemBlockBytes, ok ? vklAck() : refusal()};
            }
        }
        // "C" without address, with or without checksum, while a system load runs.
        if (fw.systemLoading && pending[1] == 'C') {
            // Accepts "C" ETX, or "C:" with two characters and then ETX; those two characters are
            // not checked.
            if (pending[2] == ctl::ETX)
                return {Kind::Take, 3, closeSystemLoad(controller)};
            if (pending[2] == ':') {
                if (pending.size() < 6)
                    return {Kind::Wait, 0, {}};
                if (pending[5] == ctl::ETX)
                    return {Kind::Take, 6, closeSystemLoad(controller)};
            }
        }
    }
    // Not a loader record: hand on everything up to the next possible one.
    const std::size_t next = pending.find_first_of(std::string{ctl::EOT, ctl::STX}, 1);
    return {Kind::Pass, next == std::string_view::npos ? pending.size() : next, {}};
}

// The QRA/WRA processor's bootstrap mode: a zero byte is answered with its
// identification 0xD5; 32 bytes of first-stage loader follow unanswered;
// the second-stage loader (928 bytes) answers 0x33 and takes the BIOS, which
// it acknowledges with 0x40 once it has all of it.
SimRawResult qraRaw(SimController& controller, std::string_view pending) {
    using Kind = SimRawResult::Kind;
    SimFirmware& fw = controller.state<SimFirmware>();
    auto stage = [&](std::size_t length, SimFirmware::Bootstrap next,
                     std::optional<std::string> reply) -> SimRawResult {
        // Takes no more than the bytes still missing. For example, with 20 of 32 collected and 30
        // pending, it takes 12 and leaves 18 for the next call.
        const std::size_t count = std::min(length - fw.bootBytes.size(), pending.size());
        fw.bootBytes.append(pending.substr(0, count));
        if (fw.bootBytes.size() < length)
            return {Kind::Take, count, {}};
        fw.bootstrap = next;
        return {Kind::Take, count, std::move(reply)};
    };
    switch (fw.bootstrap) {
    case SimFirmware::Bootstrap::Off:
        // In Off only a zero byte starts the bootstrap; any other byte falls through to the
        // hand-on path.
        if (pending.front() == '\0') {
            fw.bootstrap = SimFirmware::Bootstrap::FirstStage;
            fw.bootBytes.clear();
            return {Kind::Take, 1, std::string(1, '\xD5')};
        }
        break;
    case SimFirmware::Bootstrap::FirstStage: {
        SimRawResult result = stage(32, SimFirmware::Bootstrap::SecondStage, std::nullopt);
        // Collected bytes are cleared when the stage changes, so the next stage counts from zero.
        if (fw.bootstrap == SimFirmware::Bootstrap::SecondStage)
            fw.bootBytes.clear();
        return result;
    }
    case SimFirmware::Bootstrap::SecondStage: {
        SimRawResult result = stage(928, SimFirmware::Bootstrap::Bios, std::string(1, '\x33'));
        if (fw.bootstrap == SimFirmware::Bootstrap::Bios)
            fw.bootBytes.clear();
        return result;
    }
    case SimFirmware::Bootstrap::Bios: {
        SimRawResult result =
            stage(fw.biosSize, SimFirmware::Bootstrap::Off, std::string(1, '\x40'));
        if (fw.bootstrap == SimFirmware::Bootstrap::Off) {
            // The BIOS is kept and its CRC reported; no stored CRC is compared here.
            fw.bios.assign(fw.bootBytes.begin(), fw.bootBytes.end());
            fw.bootBytes.clear();
            controller.versionText = "QRA/WRA BIOS CRC " + crcText(FirmwareCrc::compute(fw.bios));
        }
        return result;
    }
    }
    // Hands on bytes up to the next zero byte, so a bootstrap start is not buried in them.
    const std::size_t next = pending.find('\0', 1);
    return {Kind::Pass, next == std::string_view::npos ? pending.size() : next, {}};
}

SimReply bootReply(std::string text) {
    return SimReply::ack(std::move(text));
}

// "OS"/"OX" + address (4 digits) + 16 bytes (32 digits).
SimReply bootRecord(const SimCommand& cmd, std::size_t bank) {
    SimFirmware& fw = cmd.controller.state<SimFirmware>();
    const std::string_view text = cmd.argument;
    const auto address = hexNumber(text.substr(0, 4));
    // The argument must be exactly 4 address digits and 32 data digits, all hex.
    if (text.size() != 4 + 32 || !address || !allHex(text.substr(4)))
        return SimReply::nak();
    // Unlike the VKL path, damage refuses the record and writes nothing.
    if (fw.nextBlockDamaged())
        return SimReply::nak(); // the frame's checksum caught the noise
    // OS writes bank 0 and OX bank 1. For example, OX at 0010 lands at 0x10010.
    const std::size_t at = bank * 0x10000 + *address;
    for (std::size_t i = 0; i < 16; ++i)
        fw.qraImage()[at + i] = static_cast<std::uint8_t>(*hexNumber(text.substr(4 + 2 * i, 2)));
    // qraImageEnd keeps the highest end written so far.
    fw.qraImageEnd = std::max(fw.qraImageEnd, at + 16);
    return bootReply({});
}

SimCommandTable::Handler qraOnly(SimCommandTable::Handler handler) {
    return [handler = std::move(handler)](const SimCommand& cmd) {
        // Other controller types get a NAK instead of the handler.
        return cmd.controller.type == ControllerType::QraWra ? handler(cmd) : SimReply::nak();
    };
}

} // namespace

void FirmwareCommands::install(SimCommandTable& table) {
    table.setRawReceiver([](SimController& controller, SimBus& bus, std::string_view pending,
                            Clock::time_point) -> SimRawResult {
        // The bus dialect chooses the VKL path. Otherwise a QRA/WRA controller gets the bootstrap
        // path, and every other case hands on all pending bytes.
        if (bus.dialect() == ControllerType::Vkl)
            return vklRaw(controller, pending);
        if (controller.type == ControllerType::QraWra)
            return qraRaw(controller, pending);
        return {SimRawResult::Kind::Pass, pending.size(), {}};
    });
    table.addExact("KILL", [](const SimCommand& cmd) {
        if (cmd.controller.type != ControllerType::Vkl)
            return SimReply::nak();
        SimFirmware& fw = cmd.controller.state<SimFirmware>();
        // KILL empties the system image and marks a load as running, so a following "C" is taken
        // as its close.
        fw.systemImage().assign(SimFirmware::kVklImageSize, 0xFF);
        fw.systemLoading = true;
        cmd.controller.versionText = "VKL loader: no system, waiting for a load";
        return SimReply::ack();
    });
    table.addBootPrefix("OI", qraOnly([](const SimCommand& cmd) {
                            return bootReply("OI=" + cmd.controller.state<SimFirmware>().dateCode);
                        }));
    table.addBootPrefix("OF", qraOnly([](const SimCommand& cmd) {
                            SimFirmware& fw = cmd.controller.state<SimFirmware>();
                            // OL needs this confirmation and uses it up, so each OL needs a fresh,
                            // matching OF.
                            fw.dateCodeConfirmed = cmd.argument == fw.dateCode;
                            return bootReply(fw.dateCodeConfirmed ? "OF" : "NO");
                        }));
    table.addBootPrefix("OL", qraOnly([](const SimCommand& cmd) {
                            SimFirmware& fw = cmd.controller.state<SimFirmware>();
                            if (!fw.dateCodeConfirmed)
                                return SimReply::nak();
                            fw.dateCodeConfirmed = false;
                            // The image is erased to 0xFF and its end reset before any OS/OX
                            // record arrives.
                            fw.qraImage().assign(SimFirmware::kQraImageSize, 0xFF);
                            fw.qraImageEnd = 0;
                            cmd.controller.versionText =
                                "QRA/WRA boot: no system, waiting for a load";
                            return bootReply("OL");
                        }));
    table.addBootPrefix("OS", qraOnly([](const SimCommand& cmd) { return bootRecord(cmd, 0); }));
    table.addBootPrefix("OX", qraOnly([](const SimCommand& cmd) { return bootRecord(cmd, 1); }));
    table.addBootPrefix("OC", qraOnly([](const SimCommand&) { return bootReply("OC"); }));
    table.addBootPrefix("OO", qraOnly([](const SimCommand& cmd) {
                            SimFirmware& fw = cmd.controller.state<SimFirmware>();
                            // The whole image is checked, and on success its identification
                            // becomes the version text.
                            const std::string image(fw.qraImage().begin(), fw.qraImage().end());
                            if (!QraSystemImage::isSystem(image)) {
                                cmd.controller.versionText =
                                    "QRA/WRA boot: no valid system, waiting for a load";
                                return bootReply("OO ERROR");
                            }
                            cmd.controller.versionText = QraSystemImage::identification(image);
                            return bootReply("OO " + cmd.controller.versionText);
                        }));
}

} // namespace quendal::sim
