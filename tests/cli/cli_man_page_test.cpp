// The manual page of quendal-cli against the commands the program has.
#include "cli_app.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string manPage() {
    std::ifstream in(QUENDAL_SOURCE_DIR "/data/man/quendal-cli.1");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether the page has an entry tagged ".B NAME", NAME followed by a blank,
// a font change or the line's end.
bool hasEntry(const std::string& page, const std::string& name) {
    const std::string tag = "\n.B " + name;
    for (auto at = page.find(tag); at != std::string::npos; at = page.find(tag, at + 1)) {
        const std::size_t after = at + tag.size();
        if (after == page.size() || page[after] == ' ' || page[after] == '\\' ||
            page[after] == '\n')
            return true;
    }
    return false;
}

TEST(CliManPage, DescribesEveryCommand) {
    const std::string page = manPage();
    ASSERT_FALSE(page.empty()) << "data/man/quendal-cli.1 not found";
    const auto names = quendal::cli::CliApp::commandNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names)
        EXPECT_TRUE(hasEntry(page, name))
            << "data/man/quendal-cli.1 has no \".B " << name << "\" entry under COMMANDS";
}

} // namespace
