/*
 * Checks the simulated bus byte by byte, as the program's link sees it. Each test builds its own
 * SimBus, sends a frame made by BuildFrame or frame through roundTrip, and compares either the raw
 * reply or the text and status that ParseReply takes from it. The tests cover per-family reply
 * framing, checksum mode and its switching, addressing of several controllers and the frame log,
 * identification and interface-rate commands, rate changes seen through a SimTransport on a manual
 * clock, reset of controller state, and additions to a bus's command table.
 */
#include "sim_test_helpers.h"

#include <gtest/gtest.h>

using namespace quendal;
using namespace quendal::sim;
using namespace quendal::sim::test;

namespace {

constexpr char STX = ctl::STX, ETX = ctl::ETX, CR = ctl::CR, LF = ctl::LF, ACK = ctl::ACK,
               NAK = ctl::NAK;

// Builds a string from single characters, so expected frames can list control bytes and text side
// by side.
std::string s(std::initializer_list<char> chars) { return std::string(chars); }

// --- replies to "IVR" per family, with and without checksum mode ---

struct IvrCase {
    const char* name;
    ControllerType type;
    bool checksumMode;
    std::string request;
    std::string expected;
};

class IvrReply : public testing::TestWithParam<IvrCase> {};

TEST_P(IvrReply, IsFramedAsTheProgramExpects) {
    const IvrCase& c = GetParam();
    SimBus bus;
    SimController& controller = bus.addController(c.type, '0');
    // A known version text per family makes the expected reply bytes exact.
    controller.versionText = std::string(c.type == ControllerType::QraWra ? "QRA1"
                                         : c.type == ControllerType::Vkl  ? "VKL1"
                                                                          : "ZUT1");
    controller.checksumMode = c.checksumMode;
    const std::string reply = roundTrip(bus, c.request);
    EXPECT_EQ(reply, c.expected) << describeBytes(reply);
}

// QRA/WRA and PRQ-alpha replies end in ETX CR LF, and VKL replies end in ETX only. A checksum is
// ':' plus two hex digits before ETX: the XOR of ACK, the text and ':'. For "QRA1" that is
// 06^51^52^41^31^3A = 4F, and for "VKL1" it is 5C. The PRQ-alpha request is built with the
// checksum flag set, yet its expected reply has no checksum.
INSTANTIATE_TEST_SUITE_P(
    Families, IvrReply,
    testing::Values(
        IvrCase{"QraPlain", ControllerType::QraWra, false, BuildFrame("IVR", ControllerType::QraWra, "0", false),
                s({STX, ACK, 'Q', 'R', 'A', '1', ETX, CR, LF})},
        IvrCase{"QraChecksum", ControllerType::QraWra, true, BuildFrame("IVR", ControllerType::QraWra, "0", true),
                s({STX, ACK, 'Q', 'R', 'A', '1', ':', '4', 'F', ETX, CR, LF})},
        IvrCase{"VklPlain", ControllerType::Vkl, false, BuildFrame("IVR", ControllerType::Vkl, "0", false),
                s({STX, ACK, 'V', 'K', 'L', '1', ETX})},
        IvrCase{"VklChecksum", ControllerType::Vkl, true, BuildFrame("IVR", ControllerType::Vkl, "0", true),
                s({STX, ACK, 'V', 'K', 'L', '1', ':', '5', 'C', ETX})},
        IvrCase{"PrqAlpha", ControllerType::PrqAlpha, false, BuildFrame("IVR", ControllerType::PrqAlpha, "0", true),
                s({STX, ACK, 'Z', 'U', 'T', '1', ETX, CR, LF})},
        IvrCase{"QraUnaddressed", ControllerType::QraWra, false, BuildFrame("IVR", ControllerType::QraWra, "", false),
                s({STX, ACK, 'Q', 'R', 'A', '1', ETX, CR, LF})}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SimBusDefaults, VersionTextsCarryTheModelTokenOfTheirFamily) {
    // Each family's default version text contains its model token, which the pty tests look for.
    EXPECT_NE(SimController::defaultVersionText(ControllerType::QraWra).find("QRA"), std::string::npos);
    EXPECT_NE(SimController::defaultVersionText(ControllerType::Vkl).find("VKL"), std::string::npos);
    EXPECT_NE(SimController::defaultVersionText(ControllerType::PrqAlpha).find("ZUT"), std::string::npos);
}

// --- checksum mode ---

struct ChecksumCase {
    const char* name;
    bool controllerMode;
    std::string body; // between STX and ETX
    char status;
};

class ChecksumCheck : public testing::TestWithParam<ChecksumCase> {};

TEST_P(ChecksumCheck, DecidesBetweenAnswerAndNak) {
    const ChecksumCase& c = GetParam();
    SimBus bus;
    bus.addController(ControllerType::QraWra, '0').checksumMode = c.controllerMode;
    const std::string reply = roundTrip(bus, frame(c.body, ControllerType::QraWra));
    ASSERT_GE(reply.size(), 2u) << describeBytes(reply);
    // The status byte follows STX directly, so reply[1] decides the case.
    EXPECT_EQ(reply[1], c.status) << describeBytes(reply);
}

// The request checksum is the XOR of the body up to and including ':': "0IVR:" gives 47 and "IVR:"
// gives 77. Sending 48 instead, a checksum while the mode is off, or an unknown command each gives
// a NAK.
INSTANTIATE_TEST_SUITE_P(
    Modes, ChecksumCheck,
    testing::Values(ChecksumCase{"OnWithValidChecksum", true, "0IVR:47", ACK},
                    ChecksumCase{"OnWithoutChecksum", true, "0IVR", NAK},
                    ChecksumCase{"OnWithWrongChecksum", true, "0IVR:48", NAK},
                    ChecksumCase{"OnUnaddressedValid", true, "IVR:77", ACK},
                    ChecksumCase{"OffWithoutChecksum", false, "0IVR", ACK},
                    ChecksumCase{"OffWithChecksum", false, "0IVR:47", NAK},
                    ChecksumCase{"UnknownCommand", false, "0QQQ", NAK}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SimChecksumMode, ItsSwitchesAfterTheReplyFramedUnderTheOldMode) {
    SimBus bus;
    SimController& controller = bus.addController(ControllerType::QraWra, '0');
    const auto qra = ControllerType::QraWra;

    // The ITS1 reply is still framed without a checksum, and only after it is the mode on.
    EXPECT_EQ(roundTrip(bus, BuildFrame("ITS1", qra, "0", false)), s({STX, ACK, ETX, CR, LF}));
    EXPECT_TRUE(controller.checksumMode);
    // Now unchecked commands are refused, with a checksummed NAK.
    EXPECT_EQ(roundTrip(bus, BuildFrame("IVR", qra, "0", false)), s({STX, NAK, ':', '2', 'F', ETX, CR, LF}));
    EXPECT_EQ(ParseReply(roundTrip(bus, BuildFrame("ITR", qra, "0", true)), qra, true).text, "1");

    // "ITS0" is answered with a checksum still, then the mode is off.
    const std::string off = roundTrip(bus, BuildFrame("ITS0", qra, "0", true));
    // 8 bytes are STX, ACK, ':', two digits, ETX, CR and LF, so the ITS0 reply still carries a
    // checksum although the mode is off afterwards.
    EXPECT_EQ(off.size(), 8u) << describeBytes(off);
    EXPECT_EQ(off[1], ACK);
    EXPECT_FALSE(controller.checksumMode);
    EXPECT_EQ(ParseReply(roundTrip(bus, BuildFrame("ITR", qra, "0", false)), qra, false).text, "0");
}

TEST(SimChecksumMode, PrqAlphaHasNone) {
    SimBus bus;
    bus.addController(ControllerType::PrqAlpha);
    const auto prq = ControllerType::PrqAlpha;
    // PRQ-alpha refuses both checksum commands but still answers IVR.
    EXPECT_EQ(roundTrip(bus, BuildFrame("ITS1", prq, "", false))[1], NAK);
    EXPECT_EQ(roundTrip(bus, BuildFrame("ITR", prq, "", false))[1], NAK);
    EXPECT_EQ(roundTrip(bus, BuildFrame("IVR", prq, "", false))[1], ACK);
}

// --- addressing ---

TEST(SimAddressing, OnlyTheAddressedControllerAnswers) {
    SimBus bus;
    bus.addController(ControllerType::Vkl, '0').versionText = "VKL zero";
    bus.addController(ControllerType::Vkl, '3').versionText = "VKL three";
    const auto vkl = ControllerType::Vkl;

    EXPECT_EQ(ParseReply(roundTrip(bus, BuildFrame("IVR", vkl, "3", false)), vkl, false).text, "VKL three");
    EXPECT_EQ(ParseReply(roundTrip(bus, BuildFrame("IVR", vkl, "0", false)), vkl, false).text, "VKL zero");
    // An address that no controller has gets no reply at all, not a NAK.
    EXPECT_EQ(roundTrip(bus, BuildFrame("IVR", vkl, "5", false)), "");
    // A frame without an address goes to the first controller.
    EXPECT_EQ(ParseReply(roundTrip(bus, BuildFrame("IVR", vkl, "", false)), vkl, false).text, "VKL zero");

    // Every frame is logged, unanswered ones included. controllerIndex counts controllers in the
    // order they were added, so address '3' is index 1, and a frame that reaches none has index -1
    // and fate NotAddressed.
    const auto log = bus.log().records();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].controllerIndex, 1);
    EXPECT_EQ(log[1].controllerIndex, 0);
    EXPECT_EQ(log[2].fate, FrameFate::NotAddressed);
    EXPECT_EQ(log[2].controllerIndex, -1);
    EXPECT_EQ(log[3].controllerIndex, 0);
}

TEST(SimAddressing, ChecksumCoversTheAddress) {
    SimBus bus;
    bus.addController(ControllerType::QraWra, '0').checksumMode = true;
    bus.addController(ControllerType::QraWra, '3').checksumMode = true;
    // "3IVR:" XORs to 44; the digits of address 0 would be 47.
    EXPECT_EQ(roundTrip(bus, frame("3IVR:44", ControllerType::QraWra))[1], ACK);
    EXPECT_EQ(roundTrip(bus, frame("3IVR:47", ControllerType::QraWra))[1], NAK);
}

TEST(SimAddressing, PrqAlphaFramesGoToTheFirstPrqController) {
    SimBus bus;
    bus.addController(ControllerType::PrqAlpha, '0').versionText = "ZUT first";
    bus.addController(ControllerType::PrqAlpha, '1').versionText = "ZUT second";
    // "1..." is not an address on a PRQ-alpha line: the whole text is the command.
    EXPECT_EQ(roundTrip(bus, frame("1IVR", ControllerType::PrqAlpha))[1], NAK);
    EXPECT_EQ(ParseReply(roundTrip(bus, frame("IVR", ControllerType::PrqAlpha)), ControllerType::PrqAlpha, false).text,
              "ZUT first");
}

// --- identification, reset and interface commands ---

struct CommandCase {
    const char* name;
    ControllerType type;
    const char* command;
    char status;
    const char* text;
};

class IdentificationCommand : public testing::TestWithParam<CommandCase> {};

TEST_P(IdentificationCommand, Answers) {
    const CommandCase& c = GetParam();
    // The bus runs at 57600, so interface 1 reports that rate while interface 2 shows 9600.
    // Setting 12345 or a non-number is refused.
    SimBus bus(57600);
    SimController& controller = bus.addController(c.type, '0');
    controller.indexerText = "IDX 7";
    controller.xIndexerText = "XI";
    controller.yIndexerText = "YI";
    controller.xLoaderText = "XL";
    controller.yLoaderText = "YL";
    const std::string raw = roundTrip(bus, BuildFrame(c.command, c.type, "0", false));
    const ParsedReply reply = ParseReply(raw, c.type, false);
    EXPECT_EQ(static_cast<char>(reply.status), c.status) << describeBytes(raw);
    EXPECT_EQ(reply.text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IdentificationCommand,
    testing::Values(CommandCase{"QraIndexer", ControllerType::QraWra, "IVIR", ACK, "IDX 7"},
                    CommandCase{"VklXIndexer", ControllerType::Vkl, "XVI", ACK, "XI"},
                    CommandCase{"VklYIndexer", ControllerType::Vkl, "YVI", ACK, "YI"},
                    CommandCase{"VklXLoader", ControllerType::Vkl, "XVL", ACK, "XL"},
                    CommandCase{"VklYLoader", ControllerType::Vkl, "YVL", ACK, "YL"},
                    CommandCase{"QraHasNoAxisIndexers", ControllerType::QraWra, "XVI", NAK, ""},
                    CommandCase{"Reset", ControllerType::QraWra, "CR", ACK, ""},
                    CommandCase{"ChecksumModeOff", ControllerType::Vkl, "ITR", ACK, "0"},
                    CommandCase{"Interface1Rate", ControllerType::QraWra, "IC1R", ACK, "57600"},
                    CommandCase{"Interface2Rate", ControllerType::QraWra, "IC2R", ACK, "9600"},
                    CommandCase{"SetInterface2", ControllerType::QraWra, "IC2S38400", ACK, "38400"},
                    CommandCase{"RateNotOffered", ControllerType::QraWra, "IC2S12345", NAK, ""},
                    CommandCase{"RateNotANumber", ControllerType::QraWra, "IC1Sfast", NAK, ""},
                    CommandCase{"IvrWithTrailingText", ControllerType::QraWra, "IVRX", NAK, ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SimInterfaceRate, SettingTheServedInterfaceMovesTheLineAfterTheReply) {
    SimBus bus(115200);
    SimController& controller = bus.addController(ControllerType::QraWra, '0');
    quendal::test::ManualClock clock;
    SimTransport transport(bus, clock);
    transport.setClientRate(115200);

    // The reply to IC1S is still sent at 115200. Only after it does the bus move to 57600 and
    // store the rate as interface 1's.
    ASSERT_TRUE(transport.write(BuildFrame("IC1S57600", ControllerType::QraWra, "0", false)));
    std::string out;
    // A zero wait is enough here: the reply is already there once the write has returned.
    transport.read(out, std::chrono::milliseconds(0));
    EXPECT_EQ(ParseReply(out, ControllerType::QraWra, false).text, "57600");
    EXPECT_EQ(bus.baud(), 57600);
    EXPECT_EQ(controller.interfaceRates[0], 57600);

    // The program still at 115200 is no longer heard; at 57600 it is.
    out.clear();
    transport.write(BuildFrame("IC1R", ControllerType::QraWra, "0", false));
    // This frame is sent at the old rate; the log records it as WrongRate (record 1) and nothing
    // is answered.
    transport.read(out, std::chrono::milliseconds(0));
    EXPECT_EQ(out, "");
    transport.setClientRate(57600);
    transport.write(BuildFrame("IC1R", ControllerType::QraWra, "0", false));
    transport.read(out, std::chrono::milliseconds(0));
    EXPECT_EQ(ParseReply(out, ControllerType::QraWra, false).text, "57600");
    EXPECT_EQ(bus.log().records()[1].fate, FrameFate::WrongRate);
}

// A state type the test defines itself: its reset override zeroes the value, so the test can tell
// whether CR reached state that no command family uses.
struct CountingState : SimState {
    int value = 0;
    void reset() override { value = 0; }
};

TEST(SimReset, ClearsTheStateOfEveryFamily) {
    SimBus bus;
    SimController& controller = bus.addController(ControllerType::Vkl, '0');
    controller.state<CountingState>().value = 7;
    controller.checksumMode = false;
    // The reset reply on VKL is just STX, ACK and ETX, and the added state is back to 0.
    EXPECT_EQ(roundTrip(bus, BuildFrame("CR", ControllerType::Vkl, "0", false)), s({STX, ACK, ETX}));
    EXPECT_EQ(controller.state<CountingState>().value, 0);
}

TEST(SimCommandTable, LaterFamiliesAddCommandsByPrefixAndPattern) {
    SimBus bus;
    bus.addController(ControllerType::QraWra, '0');
    // A prefix handler gets the text after the prefix as `argument`, so "R12R" reaches it as
    // "12R".
    bus.commands().addPrefix("R", [](const SimCommand& cmd) { return SimReply::ack("reg " + std::string(cmd.argument)); });
    bus.commands().addPrefix("RX", [](const SimCommand&) { return SimReply::ack("longer prefix"); });
    bus.commands().addPattern([](std::string_view t) { return t.size() == 3 && t[1] == 'P'; },
                              [](const SimCommand& cmd) { return SimReply::ack("axis " + std::string(cmd.text)); });
    auto text = [&](const char* command) {
        return ParseReply(roundTrip(bus, BuildFrame(command, ControllerType::QraWra, "0", false)),
                          ControllerType::QraWra, false).text;
    };
    // "RX1" goes to the longer "RX" prefix, not to "R". "XPR" matches no prefix and is taken by
    // the three-character pattern, and "IVR" is still answered by its exact command.
    EXPECT_EQ(text("R12R"), "reg 12R");
    EXPECT_EQ(text("RX1"), "longer prefix");
    EXPECT_EQ(text("XPR"), "axis XPR");
    EXPECT_EQ(text("IVR").substr(0, 3), "QRA"); // exact commands stay first
}

TEST(SimCommandTable, CommandsAddedOnOneBusStayOnIt) {
    SimBus extended;
    SimBus plain;
    for (SimBus* bus : {&extended, &plain})
        bus->addController(ControllerType::QraWra, '0').checksumMode = false;
    // The command is added to `extended` only. `plain`, and `later` created afterwards, both
    // answer NAK, so tables are not shared between buses.
    extended.commands().addExact("ZZ", [](const SimCommand&) { return SimReply::ack("added"); });
    const auto reply = [](SimBus& bus) {
        return ParseReply(roundTrip(bus, BuildFrame("ZZ", ControllerType::QraWra, "0", false)),
                          ControllerType::QraWra, false);
    };
    SimBus later;
    later.addController(ControllerType::QraWra, '0').checksumMode = false;
    EXPECT_EQ(reply(extended).text, "added");
    EXPECT_EQ(reply(plain).status, NAK);
    EXPECT_EQ(reply(later).status, NAK);
}

} // namespace
