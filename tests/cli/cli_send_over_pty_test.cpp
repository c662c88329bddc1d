/*
 * Drives the command-line application against a simulated controller on a pseudo-terminal and
 * checks exit codes and printed text. A parameterised suite sends IVR for each controller type,
 * with and without checksum, and expects the ACK line with the simulator's default version text.
 * The other tests cover a checksum refusal, a timeout, firmware information per type, the search
 * over rates and addresses, reset, and text after a double dash. One CliOverPty object may run
 * several commands in turn, and its bus can be shaped before a run.
 */
#include "cli_over_pty.h"
#include "sim_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using namespace quendal;
using namespace quendal::cli;
using namespace quendal::sim;

namespace {

// One parameter row: the --type word for the command line, the simulator type it must match, and a
// flag that both makes the simulated controller insist on checksums and adds --checksum to the
// command line.
struct SendCase {
    const char* type;
    ControllerType controllerType;
    bool checksum;
};

class CliSendOverPty : public testing::TestWithParam<SendCase> {};

TEST_P(CliSendOverPty, PrintsTheVersionTextAsADirectModeLine) {
    const SendCase& c = GetParam();
    CliOverPty sim(c.controllerType, c.checksum);
    std::vector<std::string> args{"--type", c.type, "send", "IVR"};
    // Inserted at the front, so it stays among the global options ahead of the send command.
    if (c.checksum)
        args.insert(args.begin(), "--checksum");
    // ASSERT stops the test here when the run fails, so the output check never runs on a failed
    // run; stderr is printed to explain why.
    ASSERT_EQ(sim.run(args), ExitOk) << sim.err.str();
    // A direct-mode answer is printed as "<ACK> ", the controller's reply text and one newline;
    // for the vkl rows the expected reply is
    // SimController::defaultVersionText(ControllerType::Vkl).
    EXPECT_EQ(sim.out.str(), "<ACK> " + SimController::defaultVersionText(c.controllerType) + "\n");
}

// Five rows: qra and vkl with and without checksum, and prq only without it.
INSTANTIATE_TEST_SUITE_P(
    TypesAndChecksum, CliSendOverPty,
    testing::Values(SendCase{"qra", ControllerType::QraWra, false},
                    SendCase{"qra", ControllerType::QraWra, true},
                    SendCase{"vkl", ControllerType::Vkl, false},
                    SendCase{"vkl", ControllerType::Vkl, true},
                    SendCase{"prq", ControllerType::PrqAlpha, false}),
    [](const testing::TestParamInfo<SendCase>& p) {
        // Gives names such as qraChecksum or vklPlain; gtest needs unique names, and each row has
        // a different pair of type and flag.
        return std::string(p.param.type) + (p.param.checksum ? "Checksum" : "Plain");
    });

// The controller insists on checksums but the command line leaves out --checksum, so the frame is
// refused: only "<NAK>" reaches stdout and the exit code is ExitRefused.
TEST(CliOverPtyErrors, UncheckedFrameToAChecksumControllerPrintsNak) {
    CliOverPty sim(ControllerType::Vkl, true);
    EXPECT_EQ(sim.run({"--type", "vkl", "send", "IVR"}), ExitRefused);
    EXPECT_EQ(sim.out.str(), "<NAK>\n");
}

// Nothing answers at address 7, so after the 200 ms timeout the run ends with ExitLinkFailed,
// nothing on stdout and the timeout message on stderr.
TEST(CliOverPtyErrors, SilentControllerTimesOutWithExitTwo) {
    CliOverPty sim(ControllerType::QraWra, false);
    EXPECT_EQ(sim.run({"--type", "qra", "--address", "7", "--timeout", "200", "send", "IVR"}),
              ExitLinkFailed);
    EXPECT_EQ(sim.out.str(), "");
    EXPECT_NE(sim.err.str().find("Interface TIMEOUT!"), std::string::npos);
}

TEST(CliOverPtyErrors, FirmwareInformationPerType) {
    CliOverPty qra(ControllerType::QraWra, false);
    ASSERT_EQ(qra.run({"--type", "qra", "info"}), ExitOk);
    // rfind with position 0 matches only at the start, so the output must begin with the type
    // line, an empty line and the System label.
    EXPECT_EQ(qra.out.str().rfind("Controllertype: QRA/WRA\n\nSystem:\t\t", 0), 0u) << qra.out.str();
    EXPECT_NE(qra.out.str().find("Indexer Type:\t"), std::string::npos);

    // An indexer that reports nothing is shown as not available.
    CliOverPty bare(ControllerType::QraWra, false);
    // Clearing the simulated indexer text before the run makes the controller report an empty
    // indexer.
    bare.bus.controller(0).indexerText.clear();
    ASSERT_EQ(bare.run({"--type", "qra", "info"}), ExitOk);
    EXPECT_NE(bare.out.str().find("Indexer Type:\tN/A"), std::string::npos) << bare.out.str();

    // Unchecked frames to a controller that insists on the checksum are all
    // refused: the empty report is no success.
    CliOverPty strict(ControllerType::QraWra, true);
    EXPECT_EQ(strict.run({"--type", "qra", "info"}), ExitRefused);
    // The same object runs again, now with --checksum, and the same strict controller answers.
    EXPECT_EQ(strict.run({"--type", "qra", "--checksum", "info"}), ExitOk) << strict.err.str();

    CliOverPty vkl(ControllerType::Vkl, false);
    ASSERT_EQ(vkl.run({"--type", "vkl", "info"}), ExitOk);
    for (const char* label : {"Indexer X-Axis:\t", "Indexer Y-Axis:\t", "Loader X-Axis:\t",
                              "Loader Y-Axis:\t"})
        EXPECT_NE(vkl.out.str().find(label), std::string::npos) << label;
}

} // namespace

namespace {

TEST(CliSearchOverPty, FindsAddressAndRate) {
    CliOverPty sim(ControllerType::Vkl, false);
    // The controller sits at address '3' and 38400 baud, while --params starts at 115200, so the
    // search must try other rates and addresses; the report names the pty path, the rate and the
    // line parameters it found.
    sim.bus.controller(0).address = '3';
    sim.bus.setBaud(38400);
    ASSERT_EQ(sim.run({"--type", "vkl", "--params", "115200, n, 8, 1", "search"}), ExitOk)
        << sim.err.str();
    EXPECT_NE(sim.out.str().find("Controller found on " + sim.server.ptyPath() + " with 38400Baud"),
              std::string::npos)
        << sim.out.str();
    EXPECT_NE(sim.out.str().find("address 3, \"38400, n, 8, 1\""), std::string::npos);
}

TEST(CliSearchOverPty, NothingFoundExitsOne) {
    CliOverPty sim(ControllerType::Vkl, false);
    sim::SimMisbehaviour nak;
    // Every frame gets a NAK, so no probe succeeds; the search reports that nothing was found and
    // exits with ExitRefused rather than a link failure.
    nak.nakEverything = true;
    sim.bus.setMisbehaviour(nak);
    EXPECT_EQ(sim.run({"--type", "vkl", "search"}), ExitRefused);
    EXPECT_NE(sim.out.str().find("No controller found on " + sim.server.ptyPath()), std::string::npos)
        << sim.out.str();
}

// The line drops after the first probe, as when the adapter is pulled: the
// search cannot reopen the port, says so once and fails as a link failure.
TEST(CliSearchOverPty, LineDroppedDuringTheSearchExitsTwo) {
    CliOverPty sim(ControllerType::Vkl, false);
    sim::SimMisbehaviour drop;
    drop.neverAnswer = true;
    // neverAnswer leaves the first probe without an answer, and closeAfterFrames = 1 closes the
    // line after it.
    drop.closeAfterFrames = 1;
    sim.bus.setMisbehaviour(drop);
    EXPECT_EQ(sim.run({"--type", "vkl", "search"}), ExitLinkFailed);
    EXPECT_EQ(sim.out.str().find("No controller found"), std::string::npos) << sim.out.str();
    const std::string said = sim.out.str() + sim.err.str();
    // The failure must be told with the port's path and without the "COM not open" text, on either
    // stream.
    EXPECT_EQ(said.find("COM not open"), std::string::npos) << said;
    EXPECT_NE(said.find(sim.server.ptyPath()), std::string::npos) << said;
}

TEST(CliResetOverPty, SendsCrAndARefusalIsNoSuccess) {
    CliOverPty sim(ControllerType::QraWra, false);
    // An ordinary controller takes the reset frame and the run exits with ExitOk.
    EXPECT_EQ(sim.run({"--type", "qra", "reset"}), ExitOk);
    // An unchecked frame to a controller that insists on the checksum is refused.
    CliOverPty strict(ControllerType::QraWra, true);
    EXPECT_EQ(strict.run({"--type", "qra", "reset"}), ExitRefused);
}

} // namespace

namespace {

// After "--" a command text may begin with '-': it is sent as it stands,
// and global options before "--" still count.
TEST(CliOverPtyErrors, TextAfterDoubleDashIsSentAsItStands) {
    CliOverPty sim(ControllerType::Vkl, false);
    // The words after "send" become three frames, IVR, -X and --yes; the run must not be taken as
    // a usage error.
    const int status = sim.run({"--type", "vkl", "send", "IVR", "--", "-X", "--yes"});
    EXPECT_NE(status, ExitUsage) << sim.err.str();
    const auto records = sim.bus.log().records();
    // Exactly three frames on the bus, in order, so records[1] and records[2] are the two dash
    // texts.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_NE(records[1].raw.find("-X"), std::string::npos) << records[1].raw;
    EXPECT_NE(records[2].raw.find("--yes"), std::string::npos) << records[2].raw;
    const std::string out = sim.out.str();
    // Each frame's answer prints one line, so three newlines in all.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3) << out;
}

} // namespace
