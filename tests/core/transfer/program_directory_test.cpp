/*
 * Checks that ProgramDirectory's controller listing ends on each kind of reply. At a NAK it
 * returns the entries gathered so far. On a repeated entry, a reply that is neither ACK nor NAK,
 * or a list that never ends, it returns no entries, leaves the link failure as Garbled and shows a
 * message naming the cause. A ResponderTransport installed as the port opener of a QRA/WRA link
 * answers each IP<n> command through the case's Respond function.
 */
#include "app/string_table.h"
#include "link/controller_link.h"
#include "manual_clock.h"
#include "responder_transport.h"
#include "scripted_operator.h"
#include "transfer/program_directory.h"

#include <gtest/gtest.h>

using namespace quendal;
using namespace quendal::test;

namespace {

using Respond = ResponderTransport::Respond;

// Directory replies by index ("IP<n>").
int indexOf(const std::string& command) {
    // Parses the digits after the two-letter command, so "IP3" gives 3.
    return std::stoi(command.substr(2));
}

struct ListingCase {
    const char* name;
    Respond respond;
    const char* message; // part of the error shown; nullptr when the listing succeeds
    // Entries expected when the listing succeeds; 0 for the failing cases.
    std::size_t entries;
};

class DirectoryListing : public testing::TestWithParam<ListingCase> {};

// A listing ends on every line: at the NAK, or with an error that says why.
TEST_P(DirectoryListing, EndsAndSaysWhy) {
    const ListingCase& c = GetParam();
    StringTable::instance().setLanguage(Language::English);
    ManualClock clock;
    ScriptedOperator op;
    ControllerLink link(op, clock);
    link.controllerType = ControllerType::QraWra;
    link.addressPrefix = "0";
    // Set by the opener so the test can count the commands the transport received.
    ResponderTransport* line = nullptr;
    link.setPortOpener([&](const std::string&, const std::string&, std::string&) {
        auto t = std::make_unique<ResponderTransport>(ControllerType::QraWra, c.respond, clock);
        line = t.get();
        return t;
    });
    // TogglePort calls the opener, which sets line; the ASSERT makes sure that happened before
    // line is read below.
    ASSERT_TRUE(link.TogglePort("/dev/ttyS0", "115200, n, 8, 1"));
    AppState state;
    TransferContext context{link, op, state, {}};

    const auto entries = ProgramDirectory(context).list(ListingMode::Controller);
    // Even a listing that never ends sends at most 1002 commands, so the 1000-entry limit ends it
    // with at most two commands to spare.
    ASSERT_LE(line->commands.size(), 1002u);
    if (!c.message) {
        ASSERT_TRUE(entries);
        EXPECT_EQ(entries->size(), c.entries);
        return;
    }
    EXPECT_FALSE(entries);
    EXPECT_EQ(link.lastFailure(), LinkFailure::Garbled);
    ASSERT_FALSE(op.messages.empty());
    EXPECT_NE(op.messages.back().text.find(c.message), std::string::npos)
        << op.messages.back().text;
}

// EndsAtNak answers IP1 to IP3 with distinct entries and NAKs from IP4, giving 3 entries.
// RepeatedEntry answers "A" every time, so entry 2 repeats entry 1. NeitherAckNorNak answers index
// 3 with '#'. NoEnd acknowledges every index with a distinct entry.
INSTANTIATE_TEST_SUITE_P(
    Lines, DirectoryListing,
    testing::Values(ListingCase{"EndsAtNak",
                                [](const std::string& c) {
                                    return indexOf(c) <= 3
                                               ? ResponderTransport::Reply{ctl::ACK, "P" + c}
                                               : ResponderTransport::Reply{ctl::NAK, ""};
                                },
                                nullptr, 3},
                    ListingCase{"RepeatedEntry",
                                [](const std::string&) {
                                    return ResponderTransport::Reply{ctl::ACK, "A"};
                                },
                                "Entry 2 of the program list repeats \"A\"", 0},
                    ListingCase{
                        "NeitherAckNorNak",
                        [](const std::string& c) {
                            return ResponderTransport::Reply{indexOf(c) < 3 ? ctl::ACK : '#', c};
                        },
                        "Entry 3 of the program list was not understood", 0},
                    ListingCase{"NoEnd",
                                [](const std::string& c) {
                                    return ResponderTransport::Reply{ctl::ACK, c};
                                },
                                "more than 1000 entries", 0}),
    [](const testing::TestParamInfo<ListingCase>& p) { return std::string(p.param.name); });

} // namespace
