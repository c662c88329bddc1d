/*
 * Checks the shared string table: lookups by id in both languages, the marker returned for an
 * unknown id, numbered placeholder filling by formatText, and that no id is defined in two tables.
 */
#include "app/string_ids.h"
#include "app/string_table.h"

#include <gtest/gtest.h>

#include <map>

using namespace quendal;

TEST(StringTable, LooksUpBothLanguagesAndMarksUnknownIds) {
    const auto& table = StringTable::instance();
    EXPECT_EQ(table.text(sid::InterfaceTimeout, Language::English), "Interface TIMEOUT!");
    EXPECT_EQ(table.text(sid::InterfaceTimeout, Language::German), "Schnittstelle TIMEOUT!");
    EXPECT_EQ(table.text(sid::Ready, Language::German), "Bereit");
    // An unknown id comes back as "#" and its number rather than as empty text.
    EXPECT_EQ(table.text(987654, Language::English), "#987654");
}

TEST(StringTable, FormatTextReplacesNumberedPlaceholders) {
    // Only a percent sign followed by a digit is a placeholder, so "100%" stays as written.
    EXPECT_EQ(formatText("%2 on %1, 100%", {"COM1", "found"}), "found on COM1, 100%");
    // A placeholder beyond the given arguments becomes empty.
    EXPECT_EQ(formatText("%3 missing", {"a"}), " missing");
}

TEST(StringTable, NoIdIsDefinedTwice) {
    // A second definition would silently replace the first one's texts.
    std::map<int, int> seen;
    // Counting each id across all tables turns a repeat into a count of 2.
    for (auto table : {linkStrings(), transferStrings(), documentStrings(), paramsStrings(), appStrings(),
                       powerStrings()})
        for (const StringEntry& entry : table)
            EXPECT_EQ(++seen[entry.id], 1) << "string id " << entry.id << " is defined twice";
}
