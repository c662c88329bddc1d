#include "app/string_ids.h"
#include "app/string_table.h"

#include <gtest/gtest.h>

using namespace quendal;

TEST(StringTable, LooksUpBothLanguagesAndMarksUnknownIds) {
    const auto& table = StringTable::instance();
    EXPECT_EQ(table.text(sid::InterfaceTimeout, Language::English), "Interface TIMEOUT!");
    EXPECT_EQ(table.text(sid::InterfaceTimeout, Language::German), "Schnittstelle TIMEOUT!");
    EXPECT_EQ(table.text(sid::Ready, Language::German), "Bereit");
    EXPECT_EQ(table.text(987654, Language::English), "#987654");
}

TEST(StringTable, FormatTextReplacesNumberedPlaceholders) {
    EXPECT_EQ(formatText("%2 on %1, 100%", {"COM1", "found"}), "found on COM1, 100%");
    EXPECT_EQ(formatText("%3 missing", {"a"}), " missing");
}
