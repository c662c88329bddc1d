/*
 * Runs the firmware dialog's operations over the controller link: deleting and loading VKL indexer
 * firmware and systems, QRA/WRA systems and the QRA/WRA BIOS, and showing each step on the view.
 * Load entries first choose a file. Every operation then passes canStart and holds a Session for
 * its whole run, reads and checks its files, and only then talks to the controller. VKL images go
 * out as hex-text blocks through sendBlocks, QRA/WRA systems as framed boot commands, and the BIOS
 * as raw bytes in three stages. A failure sets the item's error state and shows one message naming
 * the step and the reason from failureReason.
 */
#include "transfer/firmware_update.h"

#include "app/app_settings.h"
#include "app/firmware_string_ids.h"
#include "app/string_ids.h"
#include "app/string_table.h"
#include "link/control_bytes.h"
#include "transfer/bios_loader_files.h"
#include "transfer/firmware_file.h"
#include "transfer/qra_system_image.h"

#include <algorithm>
#include <cstdio>
#include <thread>

namespace quendal {

using namespace std::chrono;

namespace {

// A 2,500-byte BIOS goes out as pieces of 1000, 1000 and 500 bytes.
constexpr std::size_t kBiosPiece = 1000;
constexpr char kBootstrapIdentification = '\xD5';
constexpr char kSecondStageReady = 0x33;
constexpr char kBiosReceived = 0x40;

std::string hexAddress(std::size_t address, int digits) {
    char text[16];
    // The * width pads to `digits`: address 0x68000 with 5 digits gives "0x68000", and record type
    // 4 with 2 digits gives "0x04".
    std::snprintf(text, sizeof text, "0x%0*zX", digits, address);
    return text;
}

// The text of a boot reply: without STX and status byte in front and the ETX behind.
std::string bootText(const std::string& reply) {
    std::string_view text = reply;
    if (!text.empty() && text.front() == ctl::STX) {
        text.remove_prefix(1);
        // The status byte is removed only when it directly follows STX, so a reply without STX
        // keeps its first character.
        if (!text.empty() && (text.front() == ctl::ACK || text.front() == ctl::NAK))
            text.remove_prefix(1);
    }
    if (!text.empty() && text.back() == ctl::ETX)
        text.remove_suffix(1);
    return std::string(text);
}

bool bootRefused(const std::string& reply) {
    // Only STX immediately followed by NAK counts as a refusal; a NAK later in the reply does not.
    return reply.size() >= 2 && reply[0] == ctl::STX && reply[1] == ctl::NAK;
}

std::string indexerName(int indexer) {
    return formatText(tr(sid::FirmwareIndexerName), {std::to_string(indexer)});
}

// Any number other than 1 maps to the second indexer's item.
FirmwareItem indexerItem(int indexer) {
    return indexer == 1 ? FirmwareItem::Indexer1 : FirmwareItem::Indexer2;
}

// Layout: EOT, the indexer as the digit '0' + indexer, the operation letter, the data, then ACK.
// Deleting indexer 2 gives EOT '2' 'E' ACK, four bytes.
std::string indexerRecord(int indexer, char operation, std::string_view data = {}) {
    std::string record;
    record.reserve(data.size() + 4);
    record += ctl::EOT;
    record += static_cast<char>('0' + indexer);
    record += operation;
    record += data;
    record += ctl::ACK;
    return record;
}

// Both, and any other value, yields indexer 1 then indexer 2, the order used for deleting and
// loading.
std::vector<int> indexersOf(FirmwareUpdate::Indexers which) {
    switch (which) {
    case FirmwareUpdate::Indexers::First:
        return {1};
    case FirmwareUpdate::Indexers::Second:
        return {2};
    default:
        return {1, 2};
    }
}

} // namespace

// What a load goes to: the item whose icon shows it and its name in messages.
struct FirmwareUpdate::Target {
    FirmwareItem item;
    std::string name;
};

// One operation of the dialog: buttons disabled, the link owned by the
// transfer (live windows keep out), and everything undone at the end.
class FirmwareUpdate::Session {
public:
    // Setting the flags here and clearing them in the destructor ties them to scope: every return
    // path of an operation, early errors included, re-enables the dialog and hides the progress
    // bar.
    explicit Session(FirmwareUpdate& update) : m_update(update) {
        m_update.m_view.setBusy(true);
        m_update.m_ctx.state.transferRunning = true;
    }
    ~Session() {
        m_update.m_ctx.state.transferRunning = false;
        m_update.m_view.progressHide();
        m_update.m_view.setBusy(false);
    }
    // Not copyable, so the flags are set and cleared exactly once per operation.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

private:
    FirmwareUpdate& m_update;
};

FirmwareUpdate::FirmwareUpdate(TransferContext& context, FirmwareView& view, AppSettings* settings)
    : m_ctx(context), m_view(view), m_settings(settings) {}

// QRA/WRA controllers take binary files; every other type takes HEX files.
std::string FirmwareUpdate::fileFilter(ControllerType type) {
    return tr(type == ControllerType::QraWra ? sid::BinFileNames : sid::HexFileNames);
}

std::string FirmwareUpdate::defaultExtension(ControllerType type) {
    return type == ControllerType::QraWra ? ".BIN" : ".HEX";
}

std::optional<std::filesystem::path> FirmwareUpdate::chooseFile() {
    return m_ctx.op.chooseOpenFile(fileFilter(m_ctx.type()), defaultExtension(m_ctx.type()));
}

// The link must be free and open; QRA/WRA loads need the serial line.
bool FirmwareUpdate::canStart() {
    // A running transfer or a busy link refuses the start before the connection mode or interface
    // is checked.
    if (m_ctx.state.transferRunning || m_ctx.link.busy()) {
        m_ctx.op.message(tr(sid::FirmwareBusy), MessageIcon::Error);
        return false;
    }
    if (m_ctx.type() == ControllerType::QraWra && m_ctx.link.mode != ConnectionMode::Serial) {
        m_ctx.op.message(tr(sid::FirmwareSerialOnly), MessageIcon::Error);
        return false;
    }
    return m_ctx.interfaceOpen();
}

// Zero or negative durations return at once. A set m_sleeper replaces the wait entirely. Otherwise
// the loop pumps the UI at least every 20 ms and shortens the last sleep to the time left, so a 50
// ms pause sleeps about 20, 20 and 10 ms.
void FirmwareUpdate::pause(milliseconds duration) {
    if (duration.count() <= 0)
        return;
    if (m_sleeper) {
        m_sleeper(duration);
        return;
    }
    const auto end = steady_clock::now() + duration;
    while (steady_clock::now() < end) {
        m_ctx.op.pump();
        std::this_thread::sleep_for(
            std::min<steady_clock::duration>(milliseconds(20), end - steady_clock::now()));
    }
}

// --- files ---

std::optional<FirmwareImage> FirmwareUpdate::readVklImage(const std::filesystem::path& file,
                                                          const FirmwareRegion& region,
                                                          std::size_t limit) {
    // Checks run in order: file read and size, end mark, HEX parse, then data for the region. Only
    // an image that passes all of them gets its CRC stamped and is returned.
    std::string message;
    const auto bytes = FirmwareFile::read(file, limit, message);
    if (!bytes) {
        m_ctx.op.message(message, MessageIcon::Error);
        return std::nullopt;
    }
    const std::string name = file.string();
    if (!FirmwareFile::hasVklMark(*bytes)) {
        // A missing mark is shown as "not a system file" with the mark message on a second line.
        m_ctx.op.message(tr(sid::NoSystemFile) + "\r\n" +
                             formatText(tr(sid::FirmwareMarkerMissing), {name}),
                         MessageIcon::Error);
        return std::nullopt;
    }
    FirmwareImage image;
    const IntelHexReader::Result read = image.readHex(*bytes);
    if (!read.ok()) {
        std::string reason;
        switch (read.error) {
        case HexError::NotARecord:
            reason = tr(sid::HexNotARecord);
            break;
        case HexError::BadDigit:
            reason = tr(sid::HexBadDigit);
            break;
        case HexError::BadLength:
            reason = tr(sid::HexBadLength);
            break;
        case HexError::BadChecksum:
            reason = tr(sid::HexBadChecksum);
            break;
        case HexError::OutsideImage:
            reason = formatText(tr(sid::HexOutsideImage), {hexAddress(read.address, 5)});
            break;
        case HexError::UnknownType:
            reason = formatText(tr(sid::HexUnknownType),
                                {hexAddress(static_cast<std::size_t>(read.recordType), 2)});
            break;
        // NoEndRecord gets its own message below, without a line number, so it needs no reason
        // text.
        case HexError::NoEndRecord:
        case HexError::None:
            break;
        }
        if (read.error == HexError::NoEndRecord)
            m_ctx.op.message(formatText(tr(sid::HexNoEndRecord), {name}), MessageIcon::Error);
        else
            m_ctx.op.message(
                formatText(tr(sid::HexLineError), {name, std::to_string(read.line), reason}),
                MessageIcon::Error);
        return std::nullopt;
    }
    // An image whose highest written byte lies below loadStart is refused, because none of its
    // data would fall into the blocks sent.
    if (!image.hasDataFor(region)) {
        m_ctx.op.message(
            formatText(tr(sid::FirmwareNoDataToLoad), {name, hexAddress(region.loadStart, 5)}),
            MessageIcon::Error);
        return std::nullopt;
    }
    // The CRC is stamped before the image is returned, so the block holding it is sent with the
    // computed value.
    image.stampCrc(region);
    return image;
}

std::optional<std::string> FirmwareUpdate::readQraSystem(const std::filesystem::path& file) {
    std::string message;
    auto bytes = FirmwareFile::read(file, FirmwareFile::kSystemLimit, message);
    if (!bytes) {
        m_ctx.op.message(message, MessageIcon::Error);
        return std::nullopt;
    }
    const std::string name = file.string();
    // The file limit and QraSystemImage::kMaxSize are checked separately, so a file under the read
    // limit can still be refused here with both sizes shown.
    if (bytes->size() > QraSystemImage::kMaxSize) {
        m_ctx.op.message(
            formatText(tr(sid::FirmwareSystemTooLarge), {name, std::to_string(bytes->size()),
                                                         std::to_string(QraSystemImage::kMaxSize)}),
            MessageIcon::Error);
        return std::nullopt;
    }
    // A file too short to hold the identification range is refused before isSystem examines it.
    if (bytes->size() < QraSystemImage::kIdentificationAt + QraSystemImage::kIdentificationLength) {
        m_ctx.op.message(
            tr(sid::NoSystemFile) + "\r\n" +
                formatText(tr(sid::FirmwareSystemTooSmall), {name, std::to_string(bytes->size())}),
            MessageIcon::Error);
        return std::nullopt;
    }
    if (!QraSystemImage::isSystem(*bytes)) {
        m_ctx.op.message(tr(sid::NoSystemFile), MessageIcon::Error);
        return std::nullopt;
    }
    return bytes;
}

// --- failures ---

std::string FirmwareUpdate::failureReason(bool refused) const {
    // A refusal reported by the caller takes precedence over whatever the link last recorded.
    if (refused)
        return tr(sid::FirmwareRefused);
    switch (m_ctx.link.lastFailure()) {
    case LinkFailure::ConnectionLost:
        return tr(sid::FirmwareConnectionLost);
    case LinkFailure::PortNotOpen:
    case LinkFailure::NotConnected:
        return tr(sid::FirmwareLineNotOpen);
    // No link failure means something answered, so it is reported as a refusal; every remaining
    // failure, such as a timeout, counts as no answer.
    case LinkFailure::None:
        return tr(sid::FirmwareRefused);
    default:
        return tr(sid::FirmwareNoAnswer);
    }
}

// The counter text is shared by all items, so whichever item is marked last decides the counter
// line.
void FirmwareUpdate::markSucceeded(FirmwareItem item) {
    m_view.setCounterText(tr(sid::FirmwareDownloadComplete));
    m_view.setText(item, tr(sid::FirmwareOk));
    m_view.setState(item, FirmwareState::Success);
}

void FirmwareUpdate::markFailed(FirmwareItem item) {
    m_view.setCounterText(tr(sid::FirmwareDownloadError));
    m_view.setText(item, tr(sid::FirmwareError));
    m_view.setState(item, FirmwareState::Error);
}

// Block numbers are 1-based. The message always adds that the target waits in its loader.
void FirmwareUpdate::reportBlockFailure(const Target& target, std::size_t number, std::size_t count,
                                        std::size_t address, bool refused) {
    markFailed(target.item);
    m_ctx.op.message(formatText(tr(sid::FirmwareBlockFailed),
                                {target.name, std::to_string(number), std::to_string(count),
                                 hexAddress(address, 5), failureReason(refused)}) +
                         "\r\n" + formatText(tr(sid::FirmwareWaitsInLoader), {target.name}),
                     MessageIcon::Error);
}

// Step and reason are joined as "step: reason"; the loader line is added only when waitsInLoader
// is set.
void FirmwareUpdate::reportStageFailure(const std::string& what, const std::string& step,
                                        bool refused, bool waitsInLoader) {
    std::string text =
        formatText(tr(sid::FirmwareStageFailed), {what, step + ": " + failureReason(refused)});
    if (waitsInLoader)
        text += "\r\n" + formatText(tr(sid::FirmwareWaitsInLoader), {what});
    m_ctx.op.message(text, MessageIcon::Error);
}

// --- VKL indexers ---

bool FirmwareUpdate::DeleteAndLoadIndexers() {
    // A cancelled file choice returns false without touching the link or the view.
    const auto file = chooseFile();
    return file && loadIndexers(*file, Indexers::Both, true);
}

bool FirmwareUpdate::LoadIndexer(int indexer) {
    const auto file = chooseFile();
    return file && loadIndexers(*file, indexer == 1 ? Indexers::First : Indexers::Second, false);
}

bool FirmwareUpdate::DeleteIndexer(int indexer) {
    if (!canStart())
        return false;
    Session session(*this);
    return deleteIndexer(indexer);
}

bool FirmwareUpdate::loadIndexers(const std::filesystem::path& file, Indexers which,
                                  bool deleteFirst) {
    if (!canStart())
        return false;
    // The file is read inside the Session, so the dialog stays busy while it is parsed and a read
    // error still restores the view.
    Session session(*this);
    const auto image = readVklImage(file, FirmwareRegion::indexer(), FirmwareFile::kIndexerLimit);
    return image && indexersFromImage(*image, which, deleteFirst);
}

bool FirmwareUpdate::indexersFromImage(const FirmwareImage& image, Indexers which,
                                       bool deleteFirst) {
    const std::vector<int> indexers = indexersOf(which);
    // Every chosen indexer is deleted first, stopping at the first failure. After one shared
    // pause, the reset question is asked, then the loads run in order.
    if (deleteFirst) {
        for (const int indexer : indexers)
            if (!deleteIndexer(indexer))
                return false;
        pause(m_waits.afterIndexerDelete);
    }
    // The operator resets the controller, which then waits in its loader.
    const Answer answer =
        m_ctx.op.question(tr(sid::PressResetPlease), Buttons::OkCancel, MessageIcon::Information);
    // Both Ok and Yes count as consent. Otherwise, a cancellation warning appears only when
    // indexers were already deleted, naming the pair or the single indexer.
    if (answer != Answer::Ok && answer != Answer::Yes) {
        if (deleteFirst)
            m_ctx.op.message(formatText(tr(sid::FirmwareLoadCancelled),
                                        {indexers.size() == 2 ? tr(sid::FirmwareIndexerPair)
                                                              : indexerName(indexers.front())}),
                             MessageIcon::Warning);
        return false;
    }
    for (const int indexer : indexers)
        if (!loadIndexer(indexer, image))
            return false;
    return true;
}

bool FirmwareUpdate::deleteIndexer(int indexer) {
    std::string received;
    const bool sent = m_ctx.link.SendRaw(indexerRecord(indexer, 'E'), false, received);
    // A NAK anywhere in the reply counts as refused. A send failure and a refusal both mark the
    // indexer Error before the message is shown.
    const bool refused = sent && received.find(ctl::NAK) != std::string::npos;
    if (!sent || refused) {
        m_view.setText(indexerItem(indexer), tr(sid::FirmwareError));
        m_view.setState(indexerItem(indexer), FirmwareState::Error);
        m_ctx.op.message(formatText(tr(sid::FirmwareDeleteFailed),
                                    {indexerName(indexer), failureReason(refused)}),
                         MessageIcon::Error);
        return false;
    }
    m_view.setText(indexerItem(indexer), tr(sid::FirmwareDeleted));
    m_view.setState(indexerItem(indexer), FirmwareState::Deleted);
    // Pumping lets the Deleted state show before the next, possibly long, step starts.
    m_ctx.op.pump();
    return true;
}

// Sends the chosen blocks of `image` as the records `record` makes of their
// text; stops at the first block that fails.
bool FirmwareUpdate::sendBlocks(const Target& target, const FirmwareImage& image,
                                const FirmwareRegion& region,
                                const std::function<std::string(const std::string&)>& record) {
    // The bar and counter run over the selected blocks, not the whole region. Erased blocks are
    // skipped, so block 2 of 5 may sit at 0x7CF00, and a failure reports that offset.
    const std::vector<std::size_t> blocks = image.blocksToSend(region);
    const std::size_t count = blocks.size();
    m_view.progressShow(static_cast<int>(count));
    std::string received;
    for (std::size_t i = 0; i < count; ++i) {
        m_view.setCounterText(formatText(tr(sid::FirmwareSentBlocks),
                                         {std::to_string(i + 1), std::to_string(count)}));
        const bool sent = m_ctx.link.SendRaw(record(image.blockText(blocks[i])), false, received);
        // Only a successful send is searched for NAK; a failed send is reported as a link failure
        // through failureReason.
        const bool refused = sent && received.find(ctl::NAK) != std::string::npos;
        if (!sent || refused) {
            reportBlockFailure(target, i + 1, count, blocks[i], refused);
            return false;
        }
        m_view.progressSetPosition(static_cast<int>(i + 1));
        m_ctx.op.pump();
    }
    return true;
}

bool FirmwareUpdate::loadIndexer(int indexer, const FirmwareImage& image) {
    const Target target{indexerItem(indexer), indexerName(indexer)};
    // Clearing the item first keeps a result from an earlier run from showing during this load.
    m_view.setState(target.item, FirmwareState::Nothing);
    m_view.setText(target.item, {});
    const bool blocksSent =
        sendBlocks(target, image, FirmwareRegion::indexer(), [indexer](const std::string& text) {
            return indexerRecord(indexer, 'W', text);
        });
    if (!blocksSent)
        return false;
    std::string received;
    // 'Z' closes this indexer's load. Its failure is reported as the closing step, with the note
    // that the indexer waits in its loader.
    const bool closed = m_ctx.link.SendRaw(indexerRecord(indexer, 'Z'), false, received);
    const bool refused = closed && received.find(ctl::NAK) != std::string::npos;
    if (!closed || refused) {
        markFailed(target.item);
        reportStageFailure(target.name, tr(sid::FirmwareClosingRecord), refused, true);
        return false;
    }
    markSucceeded(target.item);
    return true;
}

// --- the system ---

bool FirmwareUpdate::DeleteSystemAndLoad() {
    const auto file = chooseFile();
    return file && loadSystem(*file, true);
}

bool FirmwareUpdate::LoadSystem() {
    const auto file = chooseFile();
    return file && loadSystem(*file, false);
}

bool FirmwareUpdate::DeleteSystem() {
    if (!canStart())
        return false;
    Session session(*this);
    // The controller type chooses between the framed boot deletion for QRA/WRA and the "KILL"
    // command for VKL.
    return m_ctx.type() == ControllerType::QraWra ? deleteQraSystem() : deleteVklSystem();
}

bool FirmwareUpdate::loadSystem(const std::filesystem::path& file, bool deleteFirst) {
    if (!canStart())
        return false;
    Session session(*this);
    if (m_ctx.type() == ControllerType::QraWra) {
        const auto image = readQraSystem(file);
        return image && qraSystemFromImage(*image, deleteFirst);
    }
    // VKL system files use the system region and the 2,000,000-byte limit, not the indexer's
    // 500,000.
    const auto image = readVklImage(file, FirmwareRegion::system(), FirmwareFile::kSystemLimit);
    return image && vklSystemFromImage(*image, deleteFirst);
}

void FirmwareUpdate::systemDeleted() {
    m_view.setText(FirmwareItem::System, tr(sid::FirmwareDeleted));
    m_view.setState(FirmwareItem::System, FirmwareState::Deleted);
    m_ctx.op.pump();
}

// "KILL"; its reply is not needed. A controller that already waits in its
// loader (after a failed load) may not answer at all: only a line that is
// gone stops the procedure.
bool FirmwareUpdate::deleteVklSystem() {
    std::string reply;
    if (!m_ctx.link.SendCommand("KILL", reply, false)) {
        const LinkFailure failure = m_ctx.link.lastFailure();
        // Only a timeout counts as success here; any other failure marks the system Error and
        // stops.
        if (failure != LinkFailure::Timeout) {
            m_view.setState(FirmwareItem::System, FirmwareState::Error);
            m_ctx.op.message(formatText(tr(sid::FirmwareDeleteFailed),
                                        {tr(sid::FirmwareSystemName), failureReason(false)}),
                             MessageIcon::Error);
            return false;
        }
    }
    systemDeleted();
    return true;
}

bool FirmwareUpdate::vklSystemFromImage(const FirmwareImage& image, bool deleteFirst) {
    if (deleteFirst) {
        if (!deleteVklSystem())
            return false;
        pause(m_waits.afterSystemDelete);
    }
    const Target target{FirmwareItem::System, tr(sid::FirmwareSystemName)};
    m_view.setState(target.item, FirmwareState::Nothing);
    const bool sent =
        sendBlocks(target, image, FirmwareRegion::system(), [](const std::string& text) {
            std::string record;
            record.reserve(text.size() + 3);
            record += ctl::STX;
            record += 'W';
            record += text;
            record += ctl::ETX;
            return record;
        });
    if (!sent)
        return false;
    // The close step is always reported as refused, because closeVklSystemLoad returns false only
    // on a NAK.
    if (!closeVklSystemLoad()) {
        markFailed(target.item);
        reportStageFailure(target.name, tr(sid::FirmwareClosingRecord), true, true);
        return false;
    }
    markSucceeded(target.item);
    // The port setting is stored and the port reopened only after a load that was not refused.
    reopenAfterVklSystem();
    return true;
}

// "C" ends the load, without bus address; false when the loader refuses it.
// The loader checks the system's CRC and answers NAK when it fails; when it
// holds, the controller may start the new system at once and not answer at
// all. So only a refusal counts: an ACK, silence or a line that drops are
// taken as the load having ended, as they always were.
bool FirmwareUpdate::closeVklSystemLoad() {
    ControllerLink& link = m_ctx.link;
    // The prefix and timeout are saved and restored around "C" alone. The empty prefix and the
    // shorter wait, which std::min keeps from exceeding the configured one, do not leak into later
    // commands.
    const std::string address = link.addressPrefix;
    const int timeout = link.timeoutMs;
    link.addressPrefix.clear();
    // Long enough for the loader's bit-by-bit CRC over 192 KB (about a second
    // on a small controller), short enough not to hold up a load whose new
    // system never answers.
    link.timeoutMs = std::min(timeout, kCloseReplyWaitMs);
    std::string reply;
    const bool answered = link.SendCommand("C", reply, false);
    link.timeoutMs = timeout; // 5000 unless the command line chose another
    link.addressPrefix = address;
    // answered with NAK status gives false; no answer, or an answer with any other status, gives
    // true.
    return !(answered && link.lastStatus == static_cast<unsigned char>(ctl::NAK));
}

// The saved port setting becomes "57600, n, 8, 1" for the next start; the
// port is closed and opened again with the setting in use now.
void FirmwareUpdate::reopenAfterVklSystem() {
    // The setting is stored and announced only when it differs; with no settings object nothing is
    // stored.
    if (m_settings && m_settings->comParameter() != kVklSystemPortSetting) {
        m_settings->setComParameter(kVklSystemPortSetting);
        m_ctx.op.message(formatText(tr(sid::FirmwarePortSettingStored), {kVklSystemPortSetting}),
                         MessageIcon::Information);
    }
    ControllerLink& link = m_ctx.link;
    // Only an open serial port is toggled; other modes keep their connection as it is.
    if (link.mode != ConnectionMode::Serial || !link.portOpen)
        return;
    // Name and parameters are copied before the first toggle so both calls use the values in use
    // now.
    const std::string name = link.portName;
    const std::string params = link.portParams;
    // The second toggle runs only when the first returned true.
    if (link.TogglePort(name, params))
        link.TogglePort(name, params);
}

bool FirmwareUpdate::bootCommand(const std::string& command, std::string& reply) {
    reply.clear();
    // reply is cleared first so text from an earlier command is not judged by bootRefused.
    return m_ctx.link.SendFramedBoot(command, reply) && !bootRefused(reply);
}

// "OI" gives the date code, "OF" + date code and "OL" delete.
bool FirmwareUpdate::deleteQraSystem() {
    const std::string what = tr(sid::FirmwareSystemName);
    auto failed = [&](const std::string& step, const std::string& reply) {
        m_view.setState(FirmwareItem::System, FirmwareState::Error);
        reportStageFailure(what, step, bootRefused(reply), false);
        return false;
    };
    std::string reply;
    if (!bootCommand("OI", reply))
        return failed("OI", reply);
    // The date code is taken as 11 characters from index 5, which needs at least 16. A shorter
    // reply is a date-code error, not a link failure.
    if (reply.size() < 16) {
        m_view.setState(FirmwareItem::System, FirmwareState::Error);
        m_ctx.op.message(tr(sid::FirmwareDateCodeError), MessageIcon::Error);
        return false;
    }
    const std::string dateCode = reply.substr(5, 11);
    // "OF" goes through SendFramedBoot directly, so a refusal is checked below together with a
    // "NO" answer, both raw and with framing removed.
    if (!m_ctx.link.SendFramedBoot("OF" + dateCode, reply))
        return failed("OF", reply);
    if (reply == "NO" || bootText(reply) == "NO" || bootRefused(reply)) {
        m_view.setState(FirmwareItem::System, FirmwareState::Error);
        m_ctx.op.message(tr(sid::FirmwareDateCodeError), MessageIcon::Error);
        return false;
    }
    if (!bootCommand("OL", reply))
        return failed("OL", reply);
    systemDeleted();
    return true;
}

bool FirmwareUpdate::qraSystemFromImage(const std::string& image, bool deleteFirst) {
    if (deleteFirst) {
        if (!deleteQraSystem())
            return false;
        pause(m_waits.afterSystemDelete);
    }
    const Target target{FirmwareItem::System, tr(sid::FirmwareSystemName)};
    m_view.setState(target.item, FirmwareState::Nothing);
    const auto records = QraSystemImage::records(image);
    // The bar's range comes from progressRecords and its position from each record's index + 1.
    // The bar therefore follows positions in the image, while the counter counts the records
    // actually sent.
    m_view.progressShow(static_cast<int>(QraSystemImage::progressRecords(image)));
    std::string reply;
    for (std::size_t i = 0; i < records.size(); ++i) {
        m_view.setCounterText(formatText(tr(sid::FirmwareSentBlocks),
                                         {std::to_string(i + 1), std::to_string(records.size())}));
        if (!bootCommand(records[i].command, reply)) {
            // The offset reported is the record's index times kRecordBytes.
            reportBlockFailure(target, i + 1, records.size(),
                               records[i].index * QraSystemImage::kRecordBytes, bootRefused(reply));
            return false;
        }
        m_view.progressSetPosition(static_cast<int>(records[i].index + 1));
        m_ctx.op.pump();
    }
    // After the last record, "OC" must be accepted; otherwise the system is marked failed and
    // waits in its loader.
    if (!bootCommand("OC", reply)) {
        markFailed(target.item);
        reportStageFailure(target.name, "OC", bootRefused(reply), true);
        return false;
    }
    // An image larger than one bank's records, kRecordsPerBank times kRecordBytes, gets the longer
    // commit wait before "OO" is asked.
    const bool large =
        image.size() > QraSystemImage::kRecordsPerBank * QraSystemImage::kRecordBytes;
    pause(large ? m_waits.commitLargeImage : m_waits.commitSmallImage);
    const bool answered = m_ctx.link.SendFramedBoot("OO", reply);
    // "OO" must answer with text containing "QRA/WRA". No answer is a stage failure; any other
    // answer is shown with its framing removed.
    if (!answered || reply.find("QRA/WRA") == std::string::npos) {
        markFailed(target.item);
        if (!answered)
            reportStageFailure(target.name, "OO", false, true);
        else
            m_ctx.op.message(formatText(tr(sid::FirmwareNotReported), {bootText(reply)}) + "\r\n" +
                                 formatText(tr(sid::FirmwareWaitsInLoader), {target.name}),
                             MessageIcon::Error);
        return false;
    }
    markSucceeded(target.item);
    return true;
}

// --- the QRA/WRA BIOS ---

bool FirmwareUpdate::DeleteBiosAndLoad() {
    const auto file = chooseFile();
    return file && loadBios(*file);
}

bool FirmwareUpdate::loadBios(const std::filesystem::path& file) {
    if (!canStart())
        return false;
    Session session(*this);
    std::string message;
    // The BIOS file and both loader files are all read before the link is used, so a missing file
    // never leaves the controller halfway through. message is reused for each error.
    const auto bios = FirmwareFile::read(file, FirmwareFile::kBiosLimit, message);
    if (!bios) {
        m_ctx.op.message(message, MessageIcon::Error);
        return false;
    }
    const auto first = BiosLoaderFiles::load(BiosLoaderFiles::Stage::First, message);
    if (!first) {
        m_ctx.op.message(message, MessageIcon::Error);
        return false;
    }
    const auto second = BiosLoaderFiles::load(BiosLoaderFiles::Stage::Second, message);
    if (!second) {
        m_ctx.op.message(message, MessageIcon::Error);
        return false;
    }
    return biosFromFile(*bios, *first, *second);
}

// Returns ok so callers can test and mark in one step. A failure also marks the
// TransmissionComplete item and the counter as errors.
bool FirmwareUpdate::biosStage(FirmwareItem item, int labelId, bool ok) {
    m_view.setText(item, tr(labelId) + (ok ? " - Ok" : " - Err"));
    m_view.setState(item, ok ? FirmwareState::Success : FirmwareState::Error);
    if (!ok) {
        m_view.setState(FirmwareItem::TransmissionComplete, FirmwareState::Error);
        m_view.setCounterText(tr(sid::FirmwareDownloadError));
    }
    m_ctx.op.pump();
    return ok;
}

bool FirmwareUpdate::biosFromFile(const std::string& bios, const std::string& firstStage,
                                  const std::string& secondStage) {
    const std::pair<FirmwareItem, int> stages[] = {
        {FirmwareItem::Urloader, sid::StageUrloader},
        {FirmwareItem::BootstrapLoader, sid::StageBootstrapLoader},
        {FirmwareItem::BiosFile, sid::StageBiosFile},
        {FirmwareItem::TransmissionComplete, sid::StageTransmissionComplete},
    };
    // All four stage items get their plain labels and no state before stage 1, so none shows a
    // result from an earlier run.
    for (const auto& [item, label] : stages) {
        m_view.setText(item, tr(label));
        m_view.setState(item, FirmwareState::Nothing);
    }
    ControllerLink& link = m_ctx.link;
    const std::string what = tr(sid::FirmwareBiosName);
    std::string reply;
    // Stage 1: the processor's bootstrap mode answers a zero byte with its
    // identification, then takes the first-stage loader.
    const char zero = 0;
    // Stage 1 fails unless the zero byte draws kBootstrapIdentification and the first-stage loader
    // is then sent; the second send runs only if the first succeeded.
    bool ok = link.SendBytes(&zero, reply, kBootstrapIdentification, false, 1) &&
              link.SendBytes(firstStage.data(), reply, 0, true, firstStage.size());
    if (!biosStage(FirmwareItem::Urloader, sid::StageUrloader, ok)) {
        reportStageFailure(what, tr(sid::StageUrloader), false, false);
        return false;
    }
    // Stage 2: the second-stage loader reports that it runs.
    ok = link.SendBytes(secondStage.data(), reply, kSecondStageReady, false, secondStage.size());
    // Each stage failure is reported without the loader note, since waitsInLoader is false for
    // every BIOS stage.
    if (!biosStage(FirmwareItem::BootstrapLoader, sid::StageBootstrapLoader, ok)) {
        reportStageFailure(what, tr(sid::StageBootstrapLoader), false, false);
        return false;
    }
    // Stage 3: the file in pieces of 1000 bytes; the loader answers after the last.
    const std::size_t pieces = (bios.size() + kBiosPiece - 1) / kBiosPiece;
    // Pieces round up: a 2,500-byte file gives (2500 + 999) / 1000 = 3 pieces, the last of 500
    // bytes.
    m_view.progressShow(static_cast<int>(pieces));
    for (std::size_t i = 0; i < pieces; ++i) {
        const bool last = i + 1 == pieces;
        m_view.setCounterText(formatText(tr(sid::FirmwareSentBlocks),
                                         {std::to_string(i + 1), std::to_string(pieces)}));
        const std::size_t at = i * kBiosPiece;
        const std::size_t length = std::min(kBiosPiece, bios.size() - at);
        // Every piece expects kBiosReceived; the boolean argument is true for each piece but the
        // last.
        if (!link.SendBytes(bios.data() + at, reply, kBiosReceived, !last, length)) {
            biosStage(FirmwareItem::BiosFile, sid::StageBiosFile, false);
            // The failure names the piece's byte offset: piece 2 fails at 1000.
            reportBlockFailure({FirmwareItem::BiosFile, what}, i + 1, pieces, at, false);
            m_view.setText(FirmwareItem::BiosFile, tr(sid::StageBiosFile) + " - Err");
            return false;
        }
        m_view.progressSetPosition(static_cast<int>(i + 1));
        m_ctx.op.pump();
    }
    biosStage(FirmwareItem::BiosFile, sid::StageBiosFile, true);
    // Success marks the final stage and the counter only after every piece was accepted.
    m_view.setState(FirmwareItem::TransmissionComplete, FirmwareState::Success);
    m_view.setCounterText(tr(sid::FirmwareDownloadComplete));
    return true;
}

} // namespace quendal
