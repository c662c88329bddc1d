/*
 * Exercises the simulated bus's misbehaviour settings as a client sees them through SimTransport:
 * silence, refusal, late and trickled replies, silence or a dropped line after some frames,
 * garbage before a reply, and paced delivery at a baud rate, plus input purging and the frame log.
 * The fixture's ask only reads, and time moves through the transport's idle callback, so arrival
 * stamps measure simulated delay. The bus log then tells what became of each frame.
 */
#include "sim_test_helpers.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace quendal;
using namespace quendal::sim;
using namespace quendal::sim::test;
using namespace std::chrono;

namespace {

// A QRA controller behind an in-process transport on a manual clock; each
// byte read is stamped with the clock's time since the request was written.
class Misbehaving : public testing::Test {
protected:
    Misbehaving() : transport(bus, clock) {
        bus.addController(ControllerType::QraWra, '0').versionText = "QRA1";
        // ask never advances the clock itself; time in it moves only through this callback, by the
        // wait each read asks for.
        transport.setIdleCallback([this](milliseconds wait) { clock.advance(wait); });
    }

    struct Arrival {
        char byte;
        milliseconds at;
    };

    // Reads in 1 ms steps until a complete reply or `limit` has passed.
    std::vector<Arrival> ask(const std::string& command, milliseconds limit = milliseconds(2000)) {
        const auto start = clock.now();
        transport.write(BuildFrame(command, ControllerType::QraWra, "0", false));
        std::vector<Arrival> arrivals;
        std::string received;
        while (clock.now() - start < limit && !ReplyComplete(received, ControllerType::QraWra)) {
            std::string chunk;
            const auto got = transport.read(chunk, milliseconds(1));
            // A lost line ends reading at once; the bytes gathered so far are returned.
            if (got.lost)
                break;
            for (char c : chunk)
                arrivals.push_back({c, duration_cast<milliseconds>(clock.now() - start)});
            received += chunk;
        }
        return arrivals;
    }

    static std::string text(const std::vector<Arrival>& arrivals) {
        std::string s;
        for (const auto& a : arrivals)
            s += a.byte;
        return s;
    }

    SimBus bus;
    quendal::test::ManualClock clock;
    SimTransport transport;
};

// The controller still hears the frame: the log holds it once, for controller 0, but marked
// Suppressed.
TEST_F(Misbehaving, NeverAnswerHearsButStaysSilent) {
    bus.setMisbehaviour({.neverAnswer = true});
    EXPECT_TRUE(ask("IVR", milliseconds(500)).empty());
    const auto log = bus.log().records();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].fate, FrameFate::Suppressed);
    EXPECT_EQ(log[0].controllerIndex, 0);
}

TEST_F(Misbehaving, NakEverythingRefusesKnownCommands) {
    bus.setMisbehaviour({.nakEverything = true});
    EXPECT_EQ(text(ask("IVR")), std::string({ctl::STX, ctl::NAK, ctl::ETX, ctl::CR, ctl::LF}));
}

// The 9 reply bytes (STX, ACK, QRA1, ETX, CR, LF) all arrive within 2 ms of the delay, so only the
// start is held back.
TEST_F(Misbehaving, LateReplyStartsAfterTheDelay) {
    bus.setMisbehaviour({.late = milliseconds(250)});
    const auto arrivals = ask("IVR");
    ASSERT_EQ(text(arrivals), std::string("\x02\x06QRA1\x03\r\n"));
    EXPECT_GE(arrivals.front().at, milliseconds(250));
    EXPECT_LE(arrivals.back().at, milliseconds(252));
}

TEST_F(Misbehaving, TrickleSpacesEveryByte) {
    bus.setMisbehaviour({.trickle = milliseconds(100)});
    const auto arrivals = ask("IVR");
    ASSERT_EQ(text(arrivals), std::string("\x02\x06QRA1\x03\r\n"));
    for (std::size_t i = 1; i < arrivals.size(); ++i)
        EXPECT_GE(arrivals[i].at - arrivals[i - 1].at, milliseconds(100)) << "byte " << i;
}

// Silence after the N-th frame holds for every command, including those a
// family answers before any other (the motion commands).
TEST_F(Misbehaving, SilentAfterFramesAnswersThatManyThenNone) {
    bus.setMisbehaviour({.silentAfterFrames = 2});
    EXPECT_EQ(text(ask("IVR")).size(), 9u);
    EXPECT_FALSE(ask("SB").empty());
    EXPECT_TRUE(ask("IVR", milliseconds(300)).empty());
    EXPECT_TRUE(ask("SB", milliseconds(300)).empty());
    const auto log = bus.log().records();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2].fate, FrameFate::Suppressed);
    EXPECT_EQ(log[3].fate, FrameFate::Suppressed);
}

// A trickled 9-byte reply has 8 gaps of at least 100 ms, so at least 800 ms from first to last
// byte; the second reply comes untrickled, all its bytes stamped in the same millisecond.
TEST_F(Misbehaving, TrickledFramesLimitTheTrickleToTheFirstReplies) {
    bus.setMisbehaviour({.trickle = milliseconds(100), .trickledFrames = 1});
    const auto first = ask("IVR");
    EXPECT_GE(first.back().at - first.front().at, milliseconds(800));
    const auto second = ask("IVR");
    ASSERT_EQ(text(second), std::string("\x02\x06QRA1\x03\r\n"));
    EXPECT_EQ(second.back().at, second.front().at);
}

// The garbage holds none of the framing bytes, so it cannot be taken for the start or end of a
// frame; the log keeps the reply without it.
TEST_F(Misbehaving, GarbageComesBeforeTheReplyWithoutTerminators) {
    bus.setMisbehaviour({.garbageBytes = 20});
    const std::string got = text(ask("IVR"));
    ASSERT_EQ(got.size(), 20u + 9u);
    EXPECT_EQ(got.substr(20), std::string("\x02\x06QRA1\x03\r\n"));
    EXPECT_EQ(got.substr(0, 20).find_first_of(std::string{ctl::STX, ctl::ETX, ctl::CR, ctl::LF, ctl::ACK}),
              std::string::npos);
    // What the program cuts out then is garbage, as on a noisy line.
    EXPECT_EQ(bus.log().records()[0].reply, std::string("\x02\x06QRA1\x03\r\n"));
}

// After the second reply the line is gone: a read reports lost and a further write fails.
TEST_F(Misbehaving, CloseAfterFramesDropsTheLineAfterThatReply) {
    bus.setMisbehaviour({.closeAfterFrames = 2});
    EXPECT_EQ(text(ask("IVR")).size(), 9u);
    EXPECT_EQ(text(ask("IVR")).size(), 9u);
    std::string out;
    EXPECT_TRUE(transport.read(out, milliseconds(1)).lost);
    EXPECT_FALSE(transport.write(BuildFrame("IVR", ControllerType::QraWra, "0", false)));
}

// At 9600 baud a character (10 bits) takes 1.0417 ms. A reply byte may
// arrive no earlier than the request and the reply up to it need on the wire;
// the line hands bytes on in groups of up to 16, as a UART's FIFO does.
TEST_F(Misbehaving, PaceDeliversNoByteBeforeItHasCrossedTheWire) {
    bus.setBaud(9600);
    bus.setPace(true);
    struct Case {
        std::size_t versionLength;
        std::size_t replyBytes; // STX ACK text ETX CR LF
        std::size_t groups;
    };
    // The request is 8 characters, so reply byte i cannot arrive before 8+i+1 characters at 1042
    // µs each: byte 0 at 9.378 ms, truncated to 9 ms. A 9-byte reply fits one group of 16; 45
    // bytes need three (16, 16, 13). The last of 45 bytes is through at 53 × 1042 µs, 55 ms after
    // integer division, with 2 ms of slack.
    for (const Case c : {Case{4, 9, 1}, Case{40, 45, 3}}) {
        bus.controller(0).versionText = std::string(c.versionLength, 'V');
        const auto arrivals = ask("IVR");
        ASSERT_EQ(arrivals.size(), c.replyBytes);
        std::set<long> groupTimes;
        for (std::size_t i = 0; i < arrivals.size(); ++i) {
            const auto through = microseconds(1042 * static_cast<long>(8 + i + 1));
            EXPECT_GE(arrivals[i].at, duration_cast<milliseconds>(through)) << "byte " << i;
            groupTimes.insert(static_cast<long>(arrivals[i].at.count()));
        }
        EXPECT_EQ(groupTimes.size(), c.groups);
        const auto lastThrough = milliseconds(1042 * static_cast<long>(8 + c.replyBytes) / 1000);
        EXPECT_LE(arrivals.back().at, lastThrough + milliseconds(2));
    }
}

// A command written in pieces is on the wire from its first piece on: a
// pause shorter than what is still queued costs nothing.
TEST_F(Misbehaving, PaceCountsACommandWrittenInPiecesFromItsFirstByte) {
    bus.setBaud(9600);
    bus.setPace(true);
    const std::string frame = BuildFrame("IVR", ControllerType::QraWra, "0", false);
    const auto start = clock.now();
    transport.write(frame.substr(0, 4));
    clock.advance(milliseconds(3)); // the first 4 characters need 4.2 ms
    transport.write(frame.substr(4));
    std::string received;
    // Reads in 1 ms steps; time here moves only through the idle callback and the 3 ms advance
    // above.
    while (clock.now() - start < milliseconds(100) && !ReplyComplete(received, ControllerType::QraWra)) {
        std::string chunk;
        transport.read(chunk, milliseconds(1));
        received += chunk;
    }
    ASSERT_TRUE(ReplyComplete(received, ControllerType::QraWra));
    // 8 request and 9 reply characters: 17.7 ms, not 3 ms more.
    EXPECT_LE(clock.now() - start, milliseconds(19));
    EXPECT_GE(clock.now() - start, milliseconds(17));
}

// With 10 ms per byte, the purge must leave the six reply bytes still under way: a read with zero
// wait right after it gets nothing, and those six arrive once 100 ms more pass.
TEST(SimTransportPurge, DropsWhatArrivedButNotWhatIsStillOnItsWay) {
    SimBus bus;
    bus.addController(ControllerType::QraWra, '0').versionText = "QRA1";
    bus.setMisbehaviour({.trickle = milliseconds(10)});
    quendal::test::ManualClock clock;
    SimTransport transport(bus, clock);
    transport.write(BuildFrame("IVR", ControllerType::QraWra, "0", false));
    clock.advance(milliseconds(25)); // STX, ACK and 'Q' have arrived
    transport.purgeInput();
    std::string out;
    transport.read(out, milliseconds(0));
    EXPECT_EQ(out, "");
    clock.advance(milliseconds(100));
    transport.read(out, milliseconds(0));
    EXPECT_EQ(out, std::string("RA1\x03\r\n"));
}

// The file name carries the process id so separate runs do not share it, and it is removed before
// and after. The inner scope ends the bus before the final removal. The frame to '7' reaches no
// controller, and the one after the client rate changes to 9600 no longer matches the 115200 bus.
// Each log line is tab-separated: raw frame with control bytes named, controller index or '-',
// fate, and the reply only when answered.
TEST(SimFrameLog, RecordsEveryFrameAndWritesOneLineEach) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("quendal-sim-log-" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(path);
    {
        SimBus bus(115200);
        bus.addController(ControllerType::QraWra, '1').versionText = "QRA1";
        ASSERT_TRUE(bus.log().writeTo(path.string()));
        SimTransport transport(bus);
        transport.write(BuildFrame("IVR", ControllerType::QraWra, "1", false));
        transport.write(BuildFrame("IVR", ControllerType::QraWra, "7", false));
        transport.setClientRate(9600);
        transport.write(BuildFrame("IVR", ControllerType::QraWra, "1", false));

        // The records exist as soon as the writes return; no read is needed for the log to hold a
        // frame.
        const auto records = bus.log().records();
        ASSERT_EQ(records.size(), 3u);
        EXPECT_EQ(records[0].raw, BuildFrame("IVR", ControllerType::QraWra, "1", false));
        EXPECT_EQ(records[0].fate, FrameFate::Answered);
        EXPECT_EQ(records[0].reply, std::string("\x02\x06QRA1\x03\r\n"));
        EXPECT_EQ(records[1].fate, FrameFate::NotAddressed);
        EXPECT_EQ(records[2].fate, FrameFate::WrongRate);

        // Written and flushed while the bus still lives.
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], "<STX>1IVR<ETX><CR><LF>\tcontroller 0\tanswered\t<STX><ACK>QRA1<ETX><CR><LF>");
        EXPECT_EQ(lines[1], "<STX>7IVR<ETX><CR><LF>\tcontroller -\tnot-addressed");
        EXPECT_EQ(lines[2], "<STX>1IVR<ETX><CR><LF>\tcontroller -\twrong-rate");
    }
    std::filesystem::remove(path);
}

} // namespace
