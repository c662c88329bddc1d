/*
 * Gives the German and English texts of the program editor: column headers, search and replace
 * labels, save and open messages, and the Edit and View menu entries.
 */
#include "app/string_ids.h"
#include "app/string_table.h"

namespace quendal {

namespace {
// In the menu texts, & marks the following letter as the access key, so "&Edit" underlines E, and
// moving the & changes the shortcut. LongLinesMarked carries the German text in both columns.
// SaveChangesQuestion takes one argument, and SaveFailed takes the name as %1 and the reason as
// %2.
constexpr StringEntry kEntries[] = {
    {sid::LineNumberHeader, "Znr:", "Lnr:"},
    {sid::ProgramHeader, "Programm:", "Program"},
    {sid::CommentHeader, "Kommentar:", "Comment"},
    {sid::EndOfFileReached, "Ende der Datei erreicht", "End of file was reached"},
    {sid::LongLinesMarked,
     "Einige Zeilen enthalten mehr als 32 Zeichen Text!\r\n\r\nZeilen sind gelb markiert worden, "
     "bitte Inhalt überprüfen\r\noder richtigen Steuerungstyp einstellen",
     "Einige Zeilen enthalten mehr als 32 Zeichen Text!\r\n\r\nZeilen sind gelb markiert worden, "
     "bitte Inhalt überprüfen\r\noder richtigen Steuerungstyp einstellen"},
    {sid::ReplaceButton, "Ersetzen >>", "Replace >>"},
    {sid::SearchLabel, "Suchen:", "Search:"},
    {sid::ReplaceLabel, "Ersetzen:", "Replace:"},
    {sid::SearchButton, "Suchen", "Search"},
    {sid::SaveChangesQuestion, "Änderungen in %1 speichern?", "Save changes to %1?"},
    {sid::SaveFailed,
     "%1 konnte nicht gespeichert werden: %2\r\nDie bisherige Datei ist unverändert.",
     "Could not save %1: %2\r\nThe previous file is unchanged."},
    {sid::OpenFailed, "%1 konnte nicht geöffnet werden.", "Could not open %1."},
    {sid::MenuEdit, "&Bearbeiten", "&Edit"},
    {sid::MenuView, "&Ansicht", "&View"},
    {sid::MenuUndo, "&Rückgängig", "&Undo"},
    {sid::MenuRedo, "&Wiederherstellen", "&Redo"},
    {sid::MenuSearch, "&Suchen...", "&Search..."},
    {sid::MenuFont, "Schrift&art...", "&Font..."},
    {sid::MenuDeleteRow, "Zeile &löschen", "&Delete Row"},
    {sid::MenuInsertRow, "Zeile &einfügen", "&Insert Row"},
    {sid::MenuSelectAll, "Alles &markieren", "Select &all"},
    {sid::MenuCut, "&Ausschneiden", "Cu&t"},
    {sid::MenuCopy, "&Kopieren", "&Copy"},
    {sid::MenuPaste, "E&infügen", "&Paste"},
    {sid::MenuPrint, "&Drucken...", "&Print..."},
    {sid::MenuPrintPreview, "Seiten&ansicht", "Print Pre&view"},
    {sid::MenuExportPdf, "Als &PDF exportieren...", "Export as &PDF..."},
    {sid::SearchDialogTitle, "Suchen", "Search"},
};
} // namespace

// Returns the array as a span whose size follows the entries, so nothing here changes when an
// entry is added.
std::span<const StringEntry> documentStrings() {
    return kEntries;
}

} // namespace quendal
