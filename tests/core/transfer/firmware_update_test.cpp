/*
 * Drives FirmwareUpdate's indexer, system and BIOS loads against an in-process simulated
 * controller. Each test checks what lands in the simulated firmware images, the texts the
 * controller then reports, the view's item states and the operator messages. Each test calls
 * start() first; it builds the simulator, a ControllerLink attached to it, a TransferContext and
 * the FirmwareUpdate in that order, each from the one before. Faults come from the simulated
 * firmware's corruptBlock, from bus misbehaviour flags switched inside the operator's pump hook,
 * and from files that fail the checks before anything is sent. Two parameterised fixtures reuse
 * the same setup: one over bad files and one over the controller's reply to the closing record.
 */
#include "transfer/firmware_update.h"

#include "app/app_settings.h"
#include "app/memory_profile_store.h"
#include "app/string_table.h"
#include "firmware_test_files.h"
#include "in_process_sim.h"
#include "link/control_bytes.h"
#include "recording_firmware_view.h"
#include "scripted_operator.h"
#include "sim_firmware.h"
#include "temp_folder.h"
#include "transfer/firmware_crc.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quendal {
namespace {

using test::RecordingFirmwareView;

// The firmware procedures against the simulated controller's loaders.
class FirmwareUpdateTest : public ::testing::Test {
protected:
    // Must run before any other helper, since firmware(), link and update all come from it.
    // English is selected first so the view and message texts compared below are the English
    // strings.
    void start(ControllerType type) {
        StringTable::instance().setLanguage(Language::English);
        sim = std::make_unique<test::InProcessSim>(type);
        link = std::make_unique<ControllerLink>(op, sim->clock);
        ASSERT_TRUE(sim->attach(*link));
        context = std::make_unique<TransferContext>(TransferContext{*link, op, state, {}});
        update = std::make_unique<FirmwareUpdate>(*context, view, &settings);
        update->setWaits({{}, {}, {}, {}});
    }
    // The simulated controller's firmware state, where tests set faults (corruptBlock, biosSize)
    // and read back the images that were written.
    sim::SimFirmware& firmware() { return sim->controller().state<sim::SimFirmware>(); }
    std::filesystem::path hexFile(const std::map<std::uint32_t, std::uint8_t>& memory,
                                  std::uint32_t markAt) {
        // Every call writes the same name, fw.hex, so a later call overwrites the file. The CRC
        // test reloads folder.path() / "fw.hex" and relies on this.
        return folder.write("fw.hex", test::vklHexFile(memory, markAt));
    }
    // Makes the controller fall silent once the procedure has pumped `n` times (after n blocks).
    void fallSilentAfterPumps(int n) {
        // Runs on every pump, so the silence starts exactly when pumps reaches n. Nothing in this
        // fixture clears neverAnswer, so it stays on for the rest of the test.
        op.onPump = [this, n] {
            if (op.pumps == n) {
                // The current misbehaviour is copied, changed and set back, so any other flag
                // already set on the bus is kept.
                auto misbehaviour = sim->bus.misbehaviour();
                misbehaviour.neverAnswer = true;
                sim->bus.setMisbehaviour(misbehaviour);
            }
        };
    }
    std::string lastMessage() const {
        // Returns an empty string when no message was shown. find() on it then gives npos, so the
        // EXPECT_NE checks fail instead of reading from an empty vector.
        return op.messages.empty() ? std::string() : op.messages.back().text;
    }

    // These members are declared before the unique_ptrs, so they outlive the objects built in
    // start(). Members are destroyed in reverse order, update first, then context, link and sim.
    test::TempFolder folder{"quendal-fw"};
    test::ScriptedOperator op;
    AppState state;
    MemoryProfileStore store;
    // Declared after store because it is constructed from it.
    AppSettings settings{store};
    RecordingFirmwareView view;
    std::unique_ptr<test::InProcessSim> sim;
    std::unique_ptr<ControllerLink> link;
    std::unique_ptr<TransferContext> context;
    std::unique_ptr<FirmwareUpdate> update;
};

TEST_F(FirmwareUpdateTest, BothIndexersAreDeletedAndLoaded) {
    start(ControllerType::Vkl);
    // 0x2000 bytes make the 32 data blocks counted below, 256 bytes each.
    const auto memory = test::patternBytes(0x68000, 0x2000);
    ASSERT_TRUE(
        update->loadIndexers(hexFile(memory, 0x7FFF0), FirmwareUpdate::Indexers::Both, true));
    // Exactly one question, the reset prompt, is asked for both indexers together.
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text, "Press the push-button Reset on the controller, please");
    for (const int indexer : {1, 2}) {
        const auto& image = firmware().indexerImage(indexer);
        for (const auto& [offset, value] : memory) {
            // Offsets 0x7CFFC to 0x7CFFF are left out of the comparison, so the test does not
            // require them to equal the file's bytes there.
            if (offset < 0x7CFFC || offset > 0x7CFFF) {
                ASSERT_EQ(image[offset], value) << offset;
            }
        }
        // The mark byte at 0x7FFF0 reads 0xAA in each indexer's image.
        EXPECT_EQ(image[0x7FFF0], 0xAA);
    }
    // The CRC runs over the first indexer's image from 0x68000 up to but excluding 0x7CFF8, which
    // is 0x14FF8 bytes. Both indexer texts must match it, so the second image must agree with the
    // first over that range.
    const std::uint32_t crc = FirmwareCrc::compute(
        std::span(firmware().indexerImage(1)).subspan(0x68000, 0x7CFF8 - 0x68000));
    // "IDX firmware CRC " is 17 characters; with 8 hex digits and the terminator the text needs 26
    // of the 32 bytes.
    char expected[32];
    std::snprintf(expected, sizeof expected, "IDX firmware CRC %08X", crc);
    EXPECT_EQ(sim->controller().xIndexerText, expected);
    EXPECT_EQ(sim->controller().yIndexerText, expected);
    EXPECT_EQ(view.states[FirmwareItem::Indexer1], FirmwareState::Success);
    EXPECT_EQ(view.texts[FirmwareItem::Indexer2], "Ok!");
    EXPECT_EQ(view.counter(), "Download complete");
    // 32 data blocks, the CRC block and the block of the mark.
    EXPECT_EQ(view.progressUpper, 34);
    // After a successful load the procedure has cleared both transferRunning and the view's busy
    // flag.
    EXPECT_FALSE(state.transferRunning);
    EXPECT_FALSE(view.busy);
}

TEST_F(FirmwareUpdateTest, ADamagedBlockFailsTheCrcCheckAndIsReported) {
    start(ControllerType::Vkl);
    // Block 3 arrives damaged, so the indexer's CRC check fails and the indexer stays in its
    // loader. Only the first indexer is loaded here.
    firmware().corruptBlock = 3;
    EXPECT_FALSE(update->loadIndexers(hexFile(test::patternBytes(0x68000, 0x1000), 0x7FFF0),
                                      FirmwareUpdate::Indexers::First, true));
    // The controller's X indexer text reports the loader waiting after the CRC error.
    EXPECT_EQ(sim->controller().xIndexerText, "IDX loader: CRC error, waiting for a load");
    EXPECT_EQ(view.states[FirmwareItem::Indexer1], FirmwareState::Error);
    EXPECT_EQ(view.counter(), "Download ERROR");
    EXPECT_NE(lastMessage().find("Indexer 1 now has no valid firmware and waits in its loader"),
              std::string::npos)
        << lastMessage();
    // Loaded again without the noise, it takes.
    firmware().corruptBlock = 0;
    // Reuses the fw.hex written above, without the damage this time. rfind at position 0 checks
    // that the text starts with the CRC prefix.
    EXPECT_TRUE(
        update->loadIndexers(folder.path() / "fw.hex", FirmwareUpdate::Indexers::First, true));
    EXPECT_EQ(sim->controller().xIndexerText.rfind("IDX firmware CRC ", 0), 0u);
}

// Files that fail a check never reach the controller, whose firmware stays.
struct BadFile {
    // Used in the failure output and, with spaces made underscores, as the test name.
    const char* name;
    std::string content;
    // A fragment that the first message shown must contain.
    std::string says;
};

class FirmwareBadFileTest : public FirmwareUpdateTest,
                            public ::testing::WithParamInterface<BadFile> {};

TEST_P(FirmwareBadFileTest, NothingIsDeletedOrSent) {
    start(ControllerType::Vkl);
    // Each bad file is offered both as indexers and as system.
    const BadFile& bad = GetParam();
    const auto file = folder.write("bad.hex", bad.content);
    EXPECT_FALSE(update->loadIndexers(file, FirmwareUpdate::Indexers::Both, true));
    EXPECT_FALSE(update->loadSystem(file, true));
    // An empty bus log shows that no command, not even a delete, reached the controller, so the
    // version texts below are still the simulator's own.
    EXPECT_TRUE(sim->bus.log().records().empty()) << bad.name;
    EXPECT_EQ(sim->controller().xIndexerText, "IDX-X 3.02");
    EXPECT_EQ(sim->controller().versionText, "VKL-2 V5.04 SIM");
    ASSERT_FALSE(op.messages.empty());
    // The first message is checked, so the file's own error is the first thing the operator sees.
    EXPECT_NE(op.messages.front().text.find(bad.says), std::string::npos)
        << op.messages.front().text;
    EXPECT_TRUE(op.questions.empty());
}

std::vector<BadFile> badFiles() {
    // A valid 0x100-byte file from which the broken variants are cut. Its last 34 characters are
    // the mark record followed by the 13-character end record, as the cuts below take them.
    std::string good = test::vklHexFile(test::patternBytes(0x68000, 0x100), 0x7FFF0);
    std::string badChecksum = good;
    badChecksum[good.find("\r\n:") + 14] ^= 1; // a data digit of the third line
    std::string outside =
        ":020000040008F2\r\n:0400100001020304E2\r\n" + good.substr(good.size() - 34);
    // The mark stays 25 bytes before the end; an empty data record replaces the end record.
    std::string noEnd = good.substr(0, good.size() - 13) + ":0000000000\r\n";
    // The too-large file is 2000001 'A's, refused on its length. The last case holds data only at
    // 0x100 with its mark at 0x200, far below the 0x68000 indexer and 0x10000 system data used
    // elsewhere.
    return {
        {"bad checksum", badChecksum, "line 2: checksum error"},
        {"outside the image", outside,
         "line 2: writes to address 0x80010, outside the 512 KB image"},
        {"without mark", good.substr(0, good.size() - 34) + ":00000001FF\r\n", "No Systemfile!"},
        {"without end record", noEnd, "no end-of-file record"},
        {"too large", std::string(2'000'001, 'A'), "is 2000001 bytes long"},
        {"data below the loaded range", test::vklHexFile(test::patternBytes(0x100, 0x10), 0x200),
         "holds no data from address"},
    };
}

// Spaces become underscores, because gtest parameter names may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, FirmwareBadFileTest, ::testing::ValuesIn(badFiles()),
                         [](const ::testing::TestParamInfo<BadFile>& param) {
                             std::string name;
                             for (const char ch : std::string(param.param.name))
                                 name += ch == ' ' ? '_' : ch;
                             return name;
                         });

TEST_F(FirmwareUpdateTest, AControllerFallingSilentMidwayNamesTheBlock) {
    start(ControllerType::Vkl);
    // Pumps 1 and 2 are the deletes and pumps 3 to 5 the first three blocks, so block 4 is the
    // first to meet the silence.
    fallSilentAfterPumps(5); // two deletes pump, then three blocks
    EXPECT_FALSE(update->loadIndexers(hexFile(test::patternBytes(0x68000, 0x2000), 0x7FFF0),
                                      FirmwareUpdate::Indexers::Both, true));
    // With 256-byte blocks from 0x68000, block 4 starts at 0x68000 + 3 × 0x100 = 0x68300.
    EXPECT_NE(lastMessage().find("Indexer 1: block 4 of 34 (address 0x68300) failed: no answer"),
              std::string::npos)
        << lastMessage();
    EXPECT_NE(lastMessage().find("waits in its loader"), std::string::npos);
    EXPECT_EQ(view.states[FirmwareItem::Indexer1], FirmwareState::Error);
    // Indexer 2 was deleted but never reached, so its text stays "deleted" while indexer 1 shows
    // the error.
    EXPECT_EQ(view.texts[FirmwareItem::Indexer2], "deleted");
    EXPECT_FALSE(state.transferRunning);
}

TEST_F(FirmwareUpdateTest, CancellingTheResetLeavesTheIndexersDeletedAndSaysSo) {
    start(ControllerType::Vkl);
    // The queued Cancel answers the reset question, which comes after the deletes, so the indexers
    // are left erased.
    op.answers.push_back(Answer::Cancel);
    EXPECT_FALSE(update->loadIndexers(hexFile(test::patternBytes(0x68000, 0x100), 0x7FFF0),
                                      FirmwareUpdate::Indexers::Both, true));
    EXPECT_EQ(lastMessage(), "Load cancelled. Indexer 1 and 2 is deleted and waits in its loader.");
    EXPECT_EQ(sim->controller().xIndexerText, "IDX loader: erased");
}

TEST_F(FirmwareUpdateTest, VklSystemIsLoadedAndThePortSettingStored) {
    start(ControllerType::Vkl);
    const auto memory = test::patternBytes(0x10000, 0x3000);
    // System data runs from 0x10000 to 0x12FFF, with the mark at 0x3F000.
    ASSERT_TRUE(update->loadSystem(hexFile(memory, 0x3F000), true));
    // The CRC covers 0x10000 up to but excluding 0x3FFFC, and the controller's version text must
    // carry it.
    const std::uint32_t crc = FirmwareCrc::compute(
        std::span(firmware().systemImage()).subspan(0x10000, 0x3FFFC - 0x10000));
    char expected[32];
    std::snprintf(expected, sizeof expected, "VKL system CRC %08X", crc);
    EXPECT_EQ(sim->controller().versionText, expected);
    EXPECT_EQ(firmware().systemImage()[0x12FFF], memory.at(0x12FFF));
    // After a successful system load, the stored port setting and the link's port state, timeout
    // and address prefix hold these values.
    EXPECT_EQ(settings.comParameter(), "57600, n, 8, 1");
    EXPECT_TRUE(link->portOpen);
    EXPECT_EQ(link->timeoutMs, 5000);
    EXPECT_EQ(link->addressPrefix, "0");
    EXPECT_EQ(view.states[FirmwareItem::System], FirmwareState::Success);
    std::string reply;
    // A fresh IVR sent through the link returns the same CRC text, so the link still talks to the
    // controller after the load.
    ASSERT_TRUE(link->SendCommand("IVR", reply, false));
    EXPECT_EQ(reply, expected);
}

// How the VKL loader answers the closing "C": a refusal (the system's CRC
// failed) fails the load; silence (the new system starts and does not
// answer) does not.
struct SystemClose {
    const char* name;
    int corruptBlock;   // damages the system on its way: "C" is refused
    bool silentAtClose; // the controller stops answering after the last block
    // The expected result of loadSystem; it also selects the expected view texts, states and port
    // setting below.
    bool loaded;
    std::string version; // what "IVR" would report afterwards
};

class FirmwareSystemCloseTest : public FirmwareUpdateTest,
                                public ::testing::WithParamInterface<SystemClose> {};

TEST_P(FirmwareSystemCloseTest, OnlyARefusalFailsTheLoad) {
    const SystemClose& c = GetParam();
    start(ControllerType::Vkl);
    // The port setting before the load. A refused load must leave it unchanged.
    const std::string before = settings.comParameter();
    firmware().corruptBlock = c.corruptBlock;
    if (c.silentAtClose)
        op.onPump = [this] {
            if (view.progressPosition == view.progressUpper) {
                auto misbehaviour = sim->bus.misbehaviour();
                misbehaviour.neverAnswer = true;
                sim->bus.setMisbehaviour(misbehaviour);
            }
        };
    EXPECT_EQ(update->loadSystem(hexFile(test::patternBytes(0x10000, 0x2000), 0x3F000), true),
              c.loaded);
    // In both cases the last frame on the bus is the bare STX C ETX, so the close was sent whether
    // it was refused or met silence.
    const std::string close{ctl::STX, 'C', ctl::ETX}; // without bus address
    EXPECT_EQ(sim->bus.log().records().back().raw, close);
    EXPECT_EQ(sim->controller().versionText.rfind(c.version, 0), 0u)
        << sim->controller().versionText;
    EXPECT_EQ(view.counter(), c.loaded ? "Download complete" : "Download ERROR");
    EXPECT_EQ(view.texts[FirmwareItem::System], c.loaded ? "Ok!" : "ERROR!");
    EXPECT_EQ(view.states[FirmwareItem::System],
              c.loaded ? FirmwareState::Success : FirmwareState::Error);
    // The port setting is stored only after a load that succeeds.
    EXPECT_EQ(settings.comParameter(), c.loaded ? "57600, n, 8, 1" : before);
    if (!c.loaded) {
        EXPECT_EQ(lastMessage(), "System: closing record: refused by the controller.\r\n"
                                 "System now has no valid firmware and waits in its loader: load "
                                 "the firmware again.");
    }
    EXPECT_EQ(link->timeoutMs, 5000);
    EXPECT_EQ(link->addressPrefix, "0");
    EXPECT_FALSE(state.transferRunning);
}

// "Refused" damages block 3, so the controller rejects C and keeps its loader text. "Silent" sends
// everything intact and mutes the bus at the close, and the version still starts with the CRC
// text.
INSTANTIATE_TEST_SUITE_P(
    Replies, FirmwareSystemCloseTest,
    ::testing::Values(SystemClose{"Refused", 3, false, false,
                                  "VKL loader: system CRC error, waiting for a load"},
                      SystemClose{"Silent", 0, true, true, "VKL system CRC "}),
    [](const ::testing::TestParamInfo<SystemClose>& param) { return param.param.name; });

TEST_F(FirmwareUpdateTest, QraSystemGoesAsBootRecordsIncludingTheSecondBank) {
    start(ControllerType::QraWra);
    // A 0x10800-byte binary carrying the version name, which the controller reports after the
    // load.
    const std::string image = test::qraSystemBin(0x10000 + 0x800, "QRA/WRA V5.1");
    ASSERT_TRUE(update->loadSystem(folder.write("sys.bin", image), true));
    EXPECT_EQ(sim->controller().versionText, "QRA/WRA V5.1");
    // The simulated QRA image must start with the file's bytes, compared over the file's full
    // length.
    EXPECT_EQ(
        std::string(firmware().qraImage().begin(), firmware().qraImage().begin() + image.size()),
        image);
    EXPECT_EQ(view.progressUpper, 8192);
    EXPECT_EQ(view.states[FirmwareItem::System], FirmwareState::Success);
    const auto commands = sim->commands();
    // At least four commands are needed to index the first two and the last.
    ASSERT_GE(commands.size(), 4u);
    EXPECT_EQ(commands[0].substr(0, 2), "OI");
    // The comparison covers only the first 14 characters of the second command; the rest is copied
    // from the command itself.
    EXPECT_EQ(commands[1], "OF12062024Q07:" + commands[1].substr(14));
    EXPECT_EQ(commands.back().substr(0, 2), "OO");
}

TEST_F(FirmwareUpdateTest, QraRecordRefusedNamesItAndAWrongImageIsNoSystem) {
    start(ControllerType::QraWra);
    // Block 2 is damaged, so the controller refuses that record, and the message names the block
    // and its address.
    firmware().corruptBlock = 2;
    EXPECT_FALSE(update->loadSystem(folder.write("sys.bin", test::qraSystemBin(0x10000)), false));
    EXPECT_NE(lastMessage().find("System: block 2 of"), std::string::npos) << lastMessage();
    EXPECT_NE(lastMessage().find("(address 0x00010) failed: refused by the controller"),
              std::string::npos)
        << lastMessage();
    // Messages and bus log are cleared so that the second load's checks see only its own effects.
    op.messages.clear();
    sim->bus.log().clear();
    // An image whose version name is not a QRA/WRA one is refused as no system file before any
    // command is sent.
    EXPECT_FALSE(update->loadSystem(
        folder.write("other.bin", test::qraSystemBin(0x10000, "XYZ/123 V1.0")), true));
    EXPECT_EQ(lastMessage(), "No Systemfile!");
    EXPECT_TRUE(sim->bus.log().records().empty());
}

TEST_F(FirmwareUpdateTest, BiosIsLoadedThroughBothLoaders) {
    start(ControllerType::QraWra);
    // The simulated loader expects 2500 bytes, as many as the file below.
    firmware().biosSize = 2500;
    ::setenv("QUENDAL_DATA_DIR", folder.path().c_str(), 1);
    std::string bios(2500, '\0');
    // Each byte is i × 31 truncated to a char, so neighbouring bytes differ and a misplaced piece
    // shows up in the comparison.
    for (std::size_t i = 0; i < bios.size(); ++i)
        bios[i] = static_cast<char>(i * 31);
    const auto file = folder.write("bios.bin", bios);
    // Without the loaders nothing is sent and the missing file is named.
    EXPECT_FALSE(update->loadBios(file));
    EXPECT_NE(lastMessage().find("Loader/qra_urloader.bin"), std::string::npos) << lastMessage();
    EXPECT_TRUE(sim->bus.log().records().empty());

    // Loader files of 32 and 928 bytes. Their contents are not checked here.
    folder.write("Loader/qra_urloader.bin", std::string(32, 'u'));
    folder.write("Loader/qra_bootstrap.bin", std::string(928, 'b'));
    const bool loaded = update->loadBios(file);
    ::unsetenv("QUENDAL_DATA_DIR");
    ASSERT_TRUE(loaded) << lastMessage();
    EXPECT_EQ(std::string(firmware().bios.begin(), firmware().bios.end()), bios);
    EXPECT_EQ(view.texts[FirmwareItem::Urloader], "Urloader - Ok");
    EXPECT_EQ(view.texts[FirmwareItem::BootstrapLoader], "Bootstraploader - Ok");
    EXPECT_EQ(view.texts[FirmwareItem::BiosFile], "BIOS file - Ok");
    EXPECT_EQ(view.states[FirmwareItem::TransmissionComplete], FirmwareState::Success);
    // Three progress steps for the BIOS pieces.
    EXPECT_EQ(view.progressUpper, 3);
    EXPECT_EQ(sim->controller().versionText.rfind("QRA/WRA BIOS CRC ", 0), 0u);
}

TEST_F(FirmwareUpdateTest, ABiosShorterThanTheLoaderExpectsTimesOutAtTheLastPiece) {
    start(ControllerType::QraWra);
    // The loader expects 3000 bytes but the file holds 2500.
    firmware().biosSize = 3000;
    ::setenv("QUENDAL_DATA_DIR", folder.path().c_str(), 1);
    folder.write("Loader/qra_urloader.bin", std::string(32, 'u'));
    folder.write("Loader/qra_bootstrap.bin", std::string(928, 'b'));
    const bool loaded = update->loadBios(folder.write("bios.bin", std::string(2500, 'x')));
    ::unsetenv("QUENDAL_DATA_DIR");
    EXPECT_FALSE(loaded);
    EXPECT_EQ(view.texts[FirmwareItem::BiosFile], "BIOS file - Err");
    EXPECT_EQ(view.states[FirmwareItem::TransmissionComplete], FirmwareState::Error);
    // Block 3 starts at 0x7D0 = 2000, so pieces are 1000 bytes and 2500 bytes make three, the last
    // holding 500. The loader still waits for 500 more bytes, so the last piece gets no answer.
    EXPECT_NE(lastMessage().find("BIOS: block 3 of 3 (address 0x007D0) failed: no answer"),
              std::string::npos)
        << lastMessage();
}

} // namespace
} // namespace quendal
