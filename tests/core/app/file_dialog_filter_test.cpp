#include "app/file_dialog_filter.h"

#include <gtest/gtest.h>

using namespace quendal;

TEST(FileDialogFilterTest, PairsBecomeToolkitEntries) {
    struct Case {
        std::string filter;
        std::string expected;
    };
    const Case cases[] = {
        {"Programm Dateien (*.apr)|*.apr|Alle Dateien (*.*)|*.*||",
         "Programm Dateien (*.apr);;Alle Dateien (*.*)"},
        // A description without its pattern gets it appended, else the toolkit shows everything.
        {"Register|*.are||", "Register (*.are)"},
        {"Firmware (*.HEX, *.BIN)|*.HEX;*.BIN||", "Firmware (*.HEX, *.BIN) (*.HEX *.BIN)"},
        // Without the closing bars, and a dangling description without pattern.
        {"Parameter Dateien (*.apa)|*.apa", "Parameter Dateien (*.apa)"},
        {"A (*.a)|*.a|B", "A (*.a)"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileDialogFilter::toToolkit(c.filter), c.expected) << c.filter;
}
