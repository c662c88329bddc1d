#include "cli_app.h"
#include "cli_options.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace quendal;
using namespace quendal::cli;

namespace {

std::optional<CliOptions> parse(std::vector<std::string> argv, std::string* error = nullptr) {
    std::string e;
    auto o = CliOptions::parse(argv, e);
    if (error)
        *error = e;
    return o;
}

TEST(CliOptions, DefaultsAndGlobalOptionsAnywhere) {
    const auto o = parse({"send", "IVR", "--port", "/dev/pts/3", "CR"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->command, "send");
    EXPECT_EQ(o->args, (std::vector<std::string>{"IVR", "CR"}));
    EXPECT_EQ(o->port, "/dev/pts/3");
    EXPECT_EQ(o->type, ControllerType::Vkl);
    EXPECT_EQ(o->address, "0");
    EXPECT_EQ(o->params, "115200, n, 8, 1");
    EXPECT_EQ(o->timeoutMs, 5000);
    EXPECT_FALSE(o->checksum);

    const auto p = parse({"--type", "qra", "--address", "b", "--checksum", "--timeout", "250",
                          "--params", "9600, n, 8, 1", "info"});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->type, ControllerType::QraWra);
    EXPECT_EQ(p->address, "B");
    EXPECT_TRUE(p->checksum);
    EXPECT_EQ(p->timeoutMs, 250);
    EXPECT_EQ(p->params, "9600, n, 8, 1");
    EXPECT_EQ(parse({"--address", "none", "info"})->address, "");
}

TEST(CliOptions, UsageErrors) {
    for (const auto& argv : std::vector<std::vector<std::string>>{
             {},
             {"--type", "abc", "info"},
             {"--address", "G", "info"},
             {"--address", "10", "info"},
             {"--timeout", "-5", "info"},
             {"--timeout", "5s", "info"},
             {"--port"},
             {"--bogus", "info"}}) {
        std::string error;
        EXPECT_FALSE(parse(argv, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(CliApp, UsageErrorsExit64AndPortProblemsExit2) {
    std::ostringstream out, err;
    CliApp app(out, err);
    EXPECT_EQ(app.run({"frobnicate", "--port", "/dev/null"}), ExitUsage);
    EXPECT_EQ(app.run({"send"}), ExitUsage);
    EXPECT_EQ(app.run({"info"}), ExitUsage); // no port
    EXPECT_EQ(app.run({"--lang", "en", "--port", "/dev/ttyQV-missing", "info"}), ExitLinkFailed);
    EXPECT_NE(err.str().find("does not exist"), std::string::npos);
    EXPECT_EQ(app.run({"--help"}), ExitOk);
    EXPECT_NE(out.str().find("usage: quendal-cli"), std::string::npos);
}

} // namespace
