#include "app/string_ids.h"
#include "app/string_table.h"

namespace quendal {

namespace {
constexpr StringEntry kEntries[] = {
    {sid::ProgramLinesTooLong,
     "Zeilen länger als %1 Zeichen: %2. Das Programm wurde nicht übertragen; bitte diese Zeilen "
     "kürzen.",
     "Lines longer than %1 characters: %2. The program was not sent; shorten these lines."},
    {sid::DirectoryEntryNotUnderstood,
     "Eintrag %1 der Programmliste wurde nicht verstanden (Störungen auf der Leitung?). Die "
     "Liste wurde nicht gelesen.",
     "Entry %1 of the program list was not understood (noise on the line?). The list was not "
     "read."},
    {sid::DirectoryEntryRepeated,
     "Eintrag %1 der Programmliste wiederholt \"%2\". Die Liste wurde nicht gelesen.",
     "Entry %1 of the program list repeats \"%2\". The list was not read."},
    {sid::DirectoryTooLong,
     "Die Programmliste hat mehr als %1 Einträge. Die Liste wurde nicht gelesen.",
     "The program list has more than %1 entries. The list was not read."},
    {sid::PowerStageErrorStopped, "Endstufenfehler einer Achse!\r\nProgramm abgebrochen!",
     "Power stage error of an axis!\r\nProgram aborted!"},
    {sid::ProgramLongerThanAnnounced,
     "Programm %1 sendet mehr als die angekündigten %2 Zeilen. Es wurde nicht empfangen.",
     "Program %1 sends more than the %2 lines it announced. It was not received."},
};
} // namespace

std::span<const StringEntry> reliabilityStrings() {
    return kEntries;
}

} // namespace quendal
