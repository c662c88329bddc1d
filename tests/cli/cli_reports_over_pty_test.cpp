// What the controller (or the program itself) refuses is reported as a
// refusal, exit 1, in words that say what was refused; a bad line as a link
// failure, exit 2; and every command ends.
#include "cli_over_pty.h"
#include "parameter_register_commands.h"
#include "parameter_register_memory.h"
#include "program_memory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

using namespace quendal;
using namespace quendal::cli;
namespace fs = std::filesystem;

namespace {

class CliReports : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("qv-cli-refusals-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path writeFile(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    }

    fs::path dir;
};

// QRA/WRA and PRQ-alpha store 32 characters a line: a longer line would run
// into the next and damage the program's end. Nothing is sent.
TEST_F(CliReports, ProgramWithLinesOver32CharactersIsNotSent) {
    const std::string longLine(33, 'X');
    const auto file = writeFile("LONG.apr", "MA 100\r\n" + longLine + "\r\nMA 0\r\n" + longLine +
                                                "  \r\nEND\r\n");
    for (const auto& [type, name] :
         {std::pair{ControllerType::QraWra, "qra"}, std::pair{ControllerType::PrqAlpha, "prq"}}) {
        CliOverPty sim(type, false);
        EXPECT_EQ(sim.run({"--type", name, "program", "send", file.string()}), ExitRefused) << name;
        EXPECT_NE(sim.err.str().find("Lines longer than 32 characters: 2, 4."), std::string::npos)
            << sim.err.str();
        EXPECT_TRUE(sim.bus.log().records().empty()) << name;
    }
}

// Noise before every reply: the listing still ends, with the programs.
TEST_F(CliReports, ListingOnANoisyLineEnds) {
    for (const auto& [type, name] :
         {std::pair{ControllerType::QraWra, "qra"}, std::pair{ControllerType::Vkl, "vkl"},
          std::pair{ControllerType::PrqAlpha, "prq"}}) {
        CliOverPty sim(type, false);
        {
            auto lock = sim.bus.lock();
            auto& memory = sim.bus.controller(0).state<sim::ProgramMemory>();
            memory.store("ONE", {"MA 1"});
            memory.store("TWO", {"MA 2"});
            sim.bus.setMisbehaviour({.garbageBytes = 20});
        }
        EXPECT_EQ(sim.run({"--type", name, "--timeout", "500", "program", "list"}), ExitOk)
            << name << sim.err.str();
        EXPECT_NE(sim.out.str().find("ONE"), std::string::npos) << name;
        EXPECT_NE(sim.out.str().find("TWO"), std::string::npos) << name;
        EXPECT_LT(sim.bus.log().records().size(), 10u) << name;
    }
}

struct RefusalCase {
    const char* name;
    std::vector<std::string> args;
    const char* said;    // in the diagnostics
    const char* notSaid; // anywhere in the output, nullptr for nothing
};

class CliRefusal : public CliReports, public testing::WithParamInterface<RefusalCase> {};

// A controller that refuses every command (NAK): each command says what was
// refused and exits 1, never 0 and never as a link failure.
TEST_P(CliRefusal, RefusingControllerExitsOne) {
    const RefusalCase& c = GetParam();
    const auto file = writeFile("RUN.apr", "MA 100\r\nMA 0\r\n");
    for (const auto& [type, name] :
         {std::pair{ControllerType::QraWra, "qra"}, std::pair{ControllerType::Vkl, "vkl"}}) {
        CliOverPty sim(type, false);
        sim.bus.setMisbehaviour({.nakEverything = true});
        std::vector<std::string> args{"--type", name, "--timeout", "500"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::replace(args.begin(), args.end(), std::string("RUN.apr"), file.string());
        EXPECT_EQ(sim.run(args), ExitRefused) << name << "\n" << sim.err.str();
        EXPECT_NE(sim.err.str().find(c.said), std::string::npos) << name << "\n" << sim.err.str();
        if (c.notSaid) {
            EXPECT_EQ((sim.out.str() + sim.err.str()).find(c.notSaid), std::string::npos) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CliRefusal,
    testing::Values(
        RefusalCase{"RegistersClear",
                    {"--yes", "registers", "clear"},
                    "The controller refused \"QDR\"",
                    "All registers deleted"},
        RefusalCase{"ProgramList", {"program", "list"}, "refused the listing", nullptr},
        RefusalCase{"AutorunQuery", {"autorun"}, "refused the autorun query", nullptr},
        RefusalCase{"Run", {"run", "RUN.apr"}, "did not take or start the program", "link failed"}),
    [](const testing::TestParamInfo<RefusalCase>& p) { return std::string(p.param.name); });

// A full program memory is a refusal, said in words on every type.
TEST_F(CliReports, FullMemoryIsARefusalInWords) {
    const auto file = writeFile("RUN.apr", "MA 100\r\nMA 0\r\n");
    for (const auto& [type, name] :
         {std::pair{ControllerType::QraWra, "qra"}, std::pair{ControllerType::Vkl, "vkl"}})
        for (const char* command : {"run", "send"}) {
            CliOverPty sim(type, false);
            {
                auto lock = sim.bus.lock();
                sim.bus.controller(0).state<sim::ProgramMemory>().capacity = 0;
            }
            std::vector<std::string> args{"--type", name,    "--timeout",
                                          "500",    command, file.string()};
            if (std::string(command) == "send")
                args.insert(args.begin() + 4, "program");
            EXPECT_EQ(sim.run(args), ExitRefused) << name << " " << command << "\n"
                                                  << sim.err.str();
            EXPECT_NE(sim.err.str().find("No free memory capacity"), std::string::npos)
                << name << " " << command << "\n"
                << sim.err.str();
        }
}

// Every value refused: the count is of values; the refused "SA" (store) is said apart.
TEST_F(CliReports, RefusedParameterSetCountsValuesOnly) {
    const auto file = dir / "set.apa";
    {
        CliOverPty good(ControllerType::Vkl, false);
        ASSERT_EQ(good.run({"--type", "vkl", "parameters", "receive", "--out", file.string()}),
                  ExitOk)
            << good.err.str();
    }
    CliOverPty sim(ControllerType::Vkl, false);
    sim.bus.setMisbehaviour({.nakEverything = true});
    EXPECT_EQ(sim.run({"--type", "vkl", "parameters", "send", file.string()}), ExitRefused);
    std::smatch counts;
    const std::string err = sim.err.str();
    ASSERT_TRUE(std::regex_search(err, counts, std::regex("refused (\\d+) of (\\d+) values")))
        << err;
    EXPECT_EQ(counts[1], counts[2]) << err;
    EXPECT_NE(err.find("The controller refused \"SA\""), std::string::npos) << err;
}

// An output folder that cannot take files is a local error, found before the
// transfer: exit 1, the path and the reason named, nothing asked of the controller.
TEST_F(CliReports, UnusableOutputFolderIsFoundBeforeTheTransfer) {
    const std::string missing = (dir / "missing").string();
    const std::vector<std::vector<std::string>> commands{
        {"program", "receive", "A", "--out", missing},
        {"program", "receive", "A", "--out", "/sys"},
        {"parameters", "receive", "--out", missing + "/set.apa"},
        {"registers", "receive", "--out", "/sys/set.are"},
        {"registers", "receive", "--out", dir.string()},
    };
    for (const auto& command : commands) {
        CliOverPty sim(ControllerType::Vkl, false);
        {
            auto lock = sim.bus.lock();
            sim.bus.controller(0).state<sim::ProgramMemory>().store("A", {"MA 1"});
        }
        std::vector<std::string> args{"--type", "vkl"};
        args.insert(args.end(), command.begin(), command.end());
        EXPECT_EQ(sim.run(args), ExitRefused) << command[0] << " " << command.back();
        EXPECT_NE(sim.err.str().find("cannot write"), std::string::npos) << sim.err.str();
        EXPECT_EQ(sim.err.str().find("received"), std::string::npos) << sim.err.str();
        EXPECT_TRUE(sim.bus.log().records().empty()) << command[0] << " " << command.back();
    }
}

// A name that is not on the controller is named; the names after it are still received.
TEST_F(CliReports, ReceiveTriesEveryNameAndNamesTheMissing) {
    for (const auto& [type, name] :
         {std::pair{ControllerType::QraWra, "qra"}, std::pair{ControllerType::Vkl, "vkl"},
          std::pair{ControllerType::PrqAlpha, "prq"}}) {
        const fs::path out = dir / name;
        fs::create_directories(out);
        CliOverPty sim(type, false);
        {
            auto lock = sim.bus.lock();
            auto& memory = sim.bus.controller(0).state<sim::ProgramMemory>();
            memory.store("A", {"MA 1"});
            memory.store("B", {"MA 2"});
        }
        EXPECT_EQ(sim.run({"--type", name, "program", "receive", "A", "NOPE", "B", "--out",
                           out.string()}),
                  ExitRefused)
            << name << sim.err.str();
        EXPECT_NE(sim.err.str().find("Program NOPE does not exist"), std::string::npos)
            << name << sim.err.str();
        EXPECT_EQ(sim.err.str().find("All programs received"), std::string::npos) << name;
        EXPECT_TRUE(fs::exists(out / "A.apr")) << name;
        EXPECT_TRUE(fs::exists(out / "B.apr")) << name;
    }
}

// On a line paced at its baud rate a large upload is still on the wire long
// after the driver took it; the reply time-out counts from when it has left.
// 700 lines of 32 characters take about 1.9 s at 115200 baud, the time-out is 500 ms.
TEST_F(CliReports, LargeUploadOnAPacedLineIsNotATimeout) {
    std::string text;
    for (int i = 1; i <= 700; ++i)
        text += "MA " + std::to_string(i) + "\r\n";
    const auto file = writeFile("BIG.apr", text);
    CliOverPty sim(ControllerType::QraWra, false);
    sim.bus.setPace(true);
    EXPECT_EQ(sim.run({"--type", "qra", "--timeout", "500", "program", "send", file.string()}),
              ExitOk)
        << sim.err.str();
    EXPECT_EQ(sim.err.str().find("TIMEOUT"), std::string::npos) << sim.err.str();
    auto lock = sim.bus.lock();
    const auto* stored = sim.bus.controller(0).state<sim::ProgramMemory>().find("BIG");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 700u);
}

// An input file that cannot be read is a usage error for every kind of file.
TEST_F(CliReports, MissingInputFileIsAUsageError) {
    const std::string missing = (dir / "missing").string();
    for (const auto& [type, command] :
         {std::pair{"vkl", std::vector<std::string>{"program", "send", missing + ".apr"}},
          std::pair{"vkl", std::vector<std::string>{"run", missing + ".apr"}},
          std::pair{"vkl", std::vector<std::string>{"parameters", "send", missing + ".apa"}},
          std::pair{"vkl", std::vector<std::string>{"registers", "send", missing + ".are"}},
          std::pair{"prq", std::vector<std::string>{"card", "send", "program", missing + ".apr"}},
          std::pair{"prq",
                    std::vector<std::string>{"card", "send", "registers", missing + ".are"}}}) {
        CliOverPty sim(*controllerTypeFromName(type), false);
        std::vector<std::string> args{"--type", type};
        args.insert(args.end(), command.begin(), command.end());
        EXPECT_EQ(sim.run(args), ExitUsage) << command[0] << "\n" << sim.err.str();
        EXPECT_NE(sim.err.str().find("cannot read " + missing), std::string::npos) << sim.err.str();
        EXPECT_TRUE(sim.bus.log().records().empty()) << command[0];
    }
}

struct BadValueFileCase {
    const char* name;
    const char* type;
    std::vector<std::string> command; // FILE stands for the file
    const char* fileName;
    const char* bytes;
    const char* said; // after the file's path
};

class CliBadValueFile : public CliReports, public testing::WithParamInterface<BadValueFileCase> {};

// A parameter or register file without values, or with a value no frame can
// carry (a control byte would cut the frame and the controller would never
// answer), is refused before any value is set: exit 1, file and line named.
TEST_P(CliBadValueFile, IsRefusedNamingTheFileBeforeAnyValueIsSet) {
    const BadValueFileCase& c = GetParam();
    const auto file = writeFile(c.fileName, c.bytes);
    CliOverPty sim(*controllerTypeFromName(c.type), false);
    // The first parameters and registers as the controller holds them.
    const auto held = [&sim] {
        auto lock = sim.bus.lock();
        const auto& memory = sim::ParameterRegisterCommands::memoryOf(sim.bus.controller(0));
        std::vector<std::string> values;
        for (int n = 1; n <= 3; ++n) {
            values.push_back(memory.parameter(1, n));
            values.push_back(memory.registerValue(n));
        }
        return values;
    };
    const auto before = held();
    std::vector<std::string> args{"--type", c.type, "--timeout", "500"};
    for (const std::string& word : c.command)
        args.push_back(word == "FILE" ? file.string() : word);
    EXPECT_EQ(sim.run(args), ExitRefused) << sim.err.str();
    EXPECT_NE(sim.err.str().find(file.string() + c.said), std::string::npos) << sim.err.str();
    EXPECT_EQ(sim.err.str().find("TIMEOUT"), std::string::npos) << sim.err.str();
    EXPECT_EQ(held(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CliBadValueFile,
    testing::Values(BadValueFileCase{"EmptyParameters",
                                     "vkl",
                                     {"parameters", "send", "FILE"},
                                     "set.apa",
                                     "",
                                     " holds no values"},
                    BadValueFileCase{"OnlyCommentsRegisters",
                                     "vkl",
                                     {"registers", "send", "FILE"},
                                     "set.are",
                                     "$1,1\r\nfirst\r\n",
                                     " holds no values"},
                    BadValueFileCase{"ControlByteRegisters",
                                     "vkl",
                                     {"registers", "send", "FILE"},
                                     "set.are",
                                     "5\r\n1\x02"
                                     "2\r\n7\r\n",
                                     ", line 2: holds control characters"},
                    BadValueFileCase{"BinaryParameters",
                                     "qra",
                                     {"parameters", "send", "FILE"},
                                     "set.apa",
                                     "100\r\n200\r\n\xff\xfe\x01\r\n$1,1\r\nspeed\r\n",
                                     ", line 3: holds control characters"},
                    BadValueFileCase{"EmptyOnTheCard",
                                     "prq",
                                     {"card", "send", "registers", "FILE"},
                                     "set.are",
                                     "",
                                     " holds no values"}),
    [](const testing::TestParamInfo<BadValueFileCase>& p) { return std::string(p.param.name); });

// A controller in checksum mode refuses unchecked commands with a checksum of
// its own (":2F"); the refusal says to switch the checksum on. A refusal
// without one gets no such hint.
TEST_F(CliReports, RefusalOfAControllerInChecksumModeSaysToSwitchItOn) {
    const auto file = writeFile("A.apr", "MA 1\r\n");
    for (const auto& [type, name] :
         {std::pair{ControllerType::QraWra, "qra"}, std::pair{ControllerType::Vkl, "vkl"}}) {
        CliOverPty sim(type, true);
        EXPECT_EQ(sim.run({"--type", name, "--timeout", "500", "program", "send", file.string()}),
                  ExitRefused)
            << name;
        EXPECT_NE(sim.err.str().find("Status = :"), std::string::npos) << sim.err.str();
        EXPECT_NE(sim.err.str().find("Switch the checksum on."), std::string::npos)
            << sim.err.str();
        EXPECT_NE(sim.err.str().find("add --checksum"), std::string::npos) << sim.err.str();
        EXPECT_EQ(sim.run({"--type", name, "--timeout", "500", "info"}), ExitRefused) << name;
        EXPECT_NE(sim.err.str().find("add --checksum"), std::string::npos) << sim.err.str();
        EXPECT_EQ(sim.run({"--type", name, "--checksum", "--timeout", "500", "program", "send",
                           file.string()}),
                  ExitOk)
            << name << sim.err.str();
    }
    CliOverPty refusing(ControllerType::Vkl, false);
    refusing.bus.setMisbehaviour({.nakEverything = true});
    EXPECT_EQ(refusing.run({"--type", "vkl", "--timeout", "500", "program", "send", file.string()}),
              ExitRefused);
    EXPECT_EQ(refusing.err.str().find("checksum"), std::string::npos) << refusing.err.str();
}

// A program name longer than the type stores is cut, and the operator told.
TEST_F(CliReports, CutProgramNameIsSaid) {
    const auto file = writeFile("LONGNAME1234.apr", "MA 1\r\n");
    for (const auto& [type, name, stored] :
         {std::tuple{ControllerType::QraWra, "qra", "LONGNAME"},
          std::tuple{ControllerType::PrqAlpha, "prq", "LONGNA"}}) {
        CliOverPty sim(type, false);
        EXPECT_EQ(sim.run({"--type", name, "program", "send", file.string()}), ExitOk)
            << sim.err.str();
        EXPECT_NE(sim.err.str().find(std::string("is stored as \"") + stored + "\""),
                  std::string::npos)
            << name << "\n"
            << sim.err.str();
    }
}

} // namespace
