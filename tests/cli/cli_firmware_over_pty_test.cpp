// quendal-cli firmware against the simulated controllers' loaders on a real
// pseudo-terminal.
#include "cli_over_pty.h"
#include "firmware_test_files.h"
#include "sim_firmware.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace quendal;
using namespace quendal::cli;

namespace {

// Fixture with one simulated controller, of type Vkl unless a subclass passes another, served on a
// pseudo-terminal, plus a temporary folder for firmware files; every test gets a fresh one, so the
// frame log starts empty.
class CliFirmwareOverPty : public testing::Test {
protected:
    explicit CliFirmwareOverPty(ControllerType type = ControllerType::Vkl) : sim(type, false) {}
    // If the server could not start, every test stops here instead of running commands against a
    // missing port.
    void SetUp() override { ASSERT_TRUE(sim.started); }

    // Builds the command line: for example firmware("vkl", {"system", f}) runs "--type vkl
    // --timeout 500 firmware system f --yes" once run() has added the port and language. With
    // yes=false, --yes is left out, and the CLI refuses with status 1.
    int firmware(const std::string& type, std::vector<std::string> args, bool yes = true) {
        args.insert(args.begin(), {"--type", type, "--timeout", "500", "firmware"});
        if (yes)
            args.push_back("--yes");
        return sim.run(args);
    }
    // Queries the controller through the send command, which must exit 0, and strips the
    // six-character "<ACK> " prefix; without that prefix the whole output comes back, so a
    // mismatch shows in the caller's check.
    std::string ask(const std::string& type, const std::string& command) {
        EXPECT_EQ(sim.run({"--type", type, "send", command}), 0) << sim.err.str();
        const std::string out = sim.out.str(); // "<ACK> reply"
        return out.starts_with("<ACK> ") ? out.substr(6) : out;
    }
    // Holds the bus lock while f reads or changes controller 0's firmware state, so the simulator
    // does not touch it at the same time, and returns what f returns.
    template <class F> auto withFirmware(F f) {
        auto lock = sim.bus.lock();
        return f(sim.bus.controller(0).state<sim::SimFirmware>());
    }
    // Number of frames logged on this test's bus; zero means the CLI sent nothing.
    std::size_t framesHeard() { return sim.bus.log().records().size(); }

    CliOverPty sim;
    test::TempFolder folder{"quendal-cli-fw"};
};

class CliQraFirmwareOverPty : public CliFirmwareOverPty {
protected:
    CliQraFirmwareOverPty() : CliFirmwareOverPty(ControllerType::QraWra) {}
};

TEST_F(CliFirmwareOverPty, IndexersAreLoadedAndReportedByTheController) {
    const auto file =
        folder.write("idx.hex", test::vklHexFile(test::patternBytes(0x68000, 0x1800), 0x7FFF0));
    // "both" loads indexers 1 and 2; stdout gets only the final summary, while the progress and
    // the reset prompt go to stderr.
    ASSERT_EQ(firmware("vkl", {"indexer", "both", file.string()}), 0) << sim.err.str();
    EXPECT_EQ(sim.out.str(), "Indexer 1 and 2 loaded.\n");
    const std::string err = sim.err.str();
    EXPECT_NE(err.find("Indexer 1: deleted"), std::string::npos) << err;
    EXPECT_NE(err.find("Press the push-button Reset on the controller, please -> OK"),
              std::string::npos);
    EXPECT_NE(err.find("Indexer 2: Ok!"), std::string::npos) << err;
    // rfind(prefix, 0) == 0 is a prefix test: XVI and YVI each answer with a CRC line once a valid
    // indexer is in place.
    EXPECT_EQ(ask("vkl", "XVI").rfind("IDX firmware CRC ", 0), 0u) << sim.out.str();
    EXPECT_EQ(ask("vkl", "YVI").rfind("IDX firmware CRC ", 0), 0u) << sim.out.str();
}

TEST_F(CliFirmwareOverPty, ADamagedIndexerLoadIsRefused) {
    // The simulated loader damages block 5, so the controller refuses the closing record; status 1
    // marks a refusal, as against 2 for a link failure and 64 for a usage error.
    withFirmware([](sim::SimFirmware& fw) { fw.corruptBlock = 5; });
    const auto file =
        folder.write("idx.hex", test::vklHexFile(test::patternBytes(0x68000, 0x1800), 0x7FFF0));
    EXPECT_EQ(firmware("vkl", {"indexer", "1", file.string()}), 1);
    EXPECT_NE(sim.err.str().find("Indexer 1: closing record: refused by the controller"),
              std::string::npos)
        << sim.err.str();
    EXPECT_NE(sim.err.str().find("waits in its loader"), std::string::npos);
    EXPECT_EQ(ask("vkl", "XVI"), "IDX loader: CRC error, waiting for a load\n");
}

TEST_F(CliFirmwareOverPty, SystemLoadIsCheckedByTheController) {
    const auto file =
        folder.write("sys.hex", test::vklHexFile(test::patternBytes(0x10000, 0x2000), 0x3F000));
    ASSERT_EQ(firmware("vkl", {"system", file.string()}), 0) << sim.err.str();
    EXPECT_EQ(sim.out.str(), "System loaded.\n");
    EXPECT_EQ(ask("vkl", "IVR").rfind("VKL system CRC ", 0), 0u) << sim.out.str();

    // The same file damaged on the way: the loader refuses the closing "C",
    // stays in its loader and says so; the load is a refusal, not a success.
    withFirmware([](sim::SimFirmware& fw) {
        // Damage block 3 this time, and reset the block count left from the first, successful
        // load, so counting starts again for this one.
        fw.corruptBlock = 3;
        fw.blocksReceived = 0;
    });
    EXPECT_EQ(firmware("vkl", {"system", file.string()}), 1) << sim.err.str();
    EXPECT_EQ(sim.out.str(), "");
    const std::string err = sim.err.str();
    for (const char* says :
         {"Download ERROR", "System: ERROR!", "System: closing record: refused by the controller.",
          "System now has no valid firmware and waits in its loader"})
        EXPECT_NE(err.find(says), std::string::npos) << says << "\n" << err;
    EXPECT_EQ(err.find("Download complete"), std::string::npos) << err;
    EXPECT_EQ(err.find("57600"), std::string::npos) << err; // no port setting announced
    EXPECT_EQ(ask("vkl", "IVR"), "VKL loader: system CRC error, waiting for a load\n");
}

TEST_F(CliFirmwareOverPty, AControllerFallingSilentMidwayIsALinkFailureNamingTheBlock) {
    {
        // The lock is scoped so it is released before firmware() runs the CLI against the
        // simulator.
        auto lock = sim.bus.lock();
        auto misbehaviour = sim.bus.misbehaviour();
        // The fifth block is the first to go unanswered, so the CLI exits 2 and names that block
        // with its number, total and address.
        misbehaviour.closeAfterFrames = 6; // two deletes, then four blocks
        sim.bus.setMisbehaviour(misbehaviour);
    }
    const auto file =
        folder.write("idx.hex", test::vklHexFile(test::patternBytes(0x68000, 0x1800), 0x7FFF0));
    EXPECT_EQ(firmware("vkl", {"indexer", "both", file.string()}), 2);
    const std::string err = sim.err.str();
    EXPECT_NE(err.find("Indexer 1: block 5 of 26 (address 0x68400) failed"), std::string::npos)
        << err;
    EXPECT_NE(err.find("Indexer 1 now has no valid firmware and waits in its loader"),
              std::string::npos);
    EXPECT_EQ(sim.out.str(), "");
}

// Refusals that send nothing at all.
struct Refusal {
    const char* name;
    // A first word "prq" is taken as the --type and dropped; any word ending in .hex is resolved
    // in the temp folder.
    std::vector<std::string> args; // after "firmware"
    bool yes;
    int status;
    std::string says;
};

class CliFirmwareRefusal : public CliFirmwareOverPty,
                           public testing::WithParamInterface<Refusal> {};

TEST_P(CliFirmwareRefusal, NothingIsSent) {
    const Refusal& r = GetParam();
    folder.write("good.hex", test::vklHexFile(test::patternBytes(0x68000, 0x100), 0x7FFF0));
    // bad.hex has a broken second record, which the parser must report by line number before
    // anything is sent.
    folder.write(
        "bad.hex",
        ":020000040006F4\r\n:0400000001020304F5\r\n:04FFF000AAAAAAAA5D\r\n:00000001FF\r\n");
    std::vector<std::string> args = r.args;
    for (auto& arg : args)
        if (arg.ends_with(".hex"))
            arg = (folder.path() / arg).string();
    const std::string type = args.front() == "bios" ? "qra" : "vkl";
    // The type is prq when the first word is prq, qra for bios and vkl otherwise; adding the bool
    // to begin() skips one word only for prq. For example, prq_type runs "--type prq firmware
    // indexer 1 <folder>/good.hex --yes".
    EXPECT_EQ(firmware(r.args.front() == "prq" ? "prq" : type,
                       std::vector<std::string>(args.begin() + (args.front() == "prq"), args.end()),
                       r.yes),
              r.status)
        << r.name;
    EXPECT_NE(sim.err.str().find(r.says), std::string::npos) << sim.err.str();
    // An empty frame log shows that each refusal happened before any frame reached the bus.
    EXPECT_EQ(framesHeard(), 0u) << r.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliFirmwareRefusal,
    testing::Values(Refusal{"without_yes", {"indexer", "both", "good.hex"}, false, 1, "use --yes"},
                    Refusal{"bad_record", {"system", "bad.hex"}, true, 1, "line 2: checksum error"},
                    Refusal{"missing_file", {"system", "none.hex"}, true, 64, "none.hex"},
                    Refusal{"prq_type", {"prq", "indexer", "1", "good.hex"}, true, 64, "--type"}),
    [](const testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

TEST_F(CliQraFirmwareOverPty, SystemGoesAsBootRecords) {
    const std::string image = test::qraSystemBin(0xC000 + 0x4000, "QRA/WRA V6.0");
    const auto file = folder.write("sys.bin", image);
    ASSERT_EQ(firmware("qra", {"system", file.string()}), 0) << sim.err.str();
    EXPECT_EQ(sim.out.str(), "System loaded.\n");
    EXPECT_NE(sim.err.str().find("System: deleted"), std::string::npos) << sim.err.str();
    EXPECT_EQ(ask("qra", "IVR"), "QRA/WRA V6.0\n");
    withFirmware([&](sim::SimFirmware& fw) {
        EXPECT_EQ(std::string(fw.qraImage().begin(), fw.qraImage().begin() + image.size()), image);
    });
}

TEST_F(CliQraFirmwareOverPty, BiosNeedsTheLoaderFilesAndLoadsThroughThem) {
    ::setenv("QUENDAL_DATA_DIR", folder.path().c_str(), 1);
    std::string bios(3456, '\0');
    // A varying byte pattern, i*17+3 modulo 256 (byte 15 is 258, so 2), so a dropped or shifted
    // byte shows in the comparison below.
    for (std::size_t i = 0; i < bios.size(); ++i)
        bios[i] = static_cast<char>(i * 17 + 3);
    const auto file = folder.write("bios.bin", bios);
    withFirmware([&](sim::SimFirmware& fw) { fw.biosSize = bios.size(); });

    EXPECT_EQ(firmware("qra", {"bios", file.string()}), 1);
    EXPECT_NE(sim.err.str().find("Loader/qra_urloader.bin"), std::string::npos) << sim.err.str();
    EXPECT_EQ(framesHeard(), 0u);

    // Filler contents of 32 and 928 bytes; the test checks only that each stage reports Ok.
    folder.write("Loader/qra_urloader.bin", std::string(32, '\x11'));
    folder.write("Loader/qra_bootstrap.bin", std::string(928, '\x22'));
    const int status = firmware("qra", {"bios", file.string()});
    ::unsetenv("QUENDAL_DATA_DIR");
    ASSERT_EQ(status, 0) << sim.err.str();
    EXPECT_EQ(sim.out.str(), "BIOS loaded.\n");
    for (const char* stage : {"Urloader - Ok", "Bootstraploader - Ok", "BIOS file - Ok"})
        EXPECT_NE(sim.err.str().find(stage), std::string::npos) << sim.err.str();
    withFirmware([&](sim::SimFirmware& fw) {
        EXPECT_EQ(std::string(fw.bios.begin(), fw.bios.end()), bios);
    });
    EXPECT_EQ(ask("qra", "IVR").rfind("QRA/WRA BIOS CRC ", 0), 0u);
}

} // namespace
