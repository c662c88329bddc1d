/*
 * Holds the messages for faults met on the line and in files. Each entry pairs an id with a German
 * and an English text. reliabilityStrings returns the constant array as a span that stays valid
 * for the whole run, since the array has static storage in an unnamed namespace of its own.
 */
#include "app/string_ids.h"
#include "app/string_table.h"

namespace quendal {

namespace {
// Several messages take more than one value. ProgramLongerThanAnnounced, for example, puts the
// program in %1 and the announced line count in %2. Both languages number these alike, so one list
// of values serves either text.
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
    {sid::FileHoldsNoValues,
     "%1 enthält keine Werte (keine Zeile vor der ersten \"$\"-Zeile). Es wurde nichts "
     "übertragen.",
     "%1 holds no values (no line before its first \"$\" line). Nothing was sent."},
    {sid::FileLineNotAValue,
     "%1, Zeile %2: enthält Steuerzeichen oder Zeichen außerhalb von ASCII und ist kein Wert, "
     "den die Steuerung annehmen kann. Es wurde nichts übertragen.",
     "%1, line %2: holds control characters or bytes outside ASCII; it is no value the "
     "controller can take. Nothing was sent."},
    {sid::PortOpenedAgain, "Gerät %1 ist wieder da: Schnittstelle geöffnet.",
     "Device %1 is back: port opened again."},
    {sid::ControllerWantsChecksum,
     "Die Steuerung erwartet eine Prüfsumme in jedem Befehl (ihre Ablehnung trägt eine). Bitte "
     "die Prüfsumme einschalten.",
     "The controller expects a checksum in every command (its refusal carries one). Switch the "
     "checksum on."},
};
} // namespace

// No copy is made: the span points into kEntries, in the order written.
std::span<const StringEntry> reliabilityStrings() {
    return kEntries;
}

} // namespace quendal
