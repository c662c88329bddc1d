/*
 * Supplies the German and English texts of the card dialogs: overwrite and delete questions,
 * formatting progress and result, backup restore messages and the card directory view. cardStrings
 * hands the array to the string table, which copies each entry by its id.
 */
#include "app/string_ids.h"
#include "app/string_table.h"

namespace quendal {

namespace {
// Multi-line message texts break lines with \r\n. CardDirectoryCounts takes three counts in the
// order programs, parameter sets, register sets; formatText of the English text with {"3","1","0"}
// gives "3 programs, 1 parameter sets, 0 register sets". CardBackupPrograms, CardBackupParameters
// and CardBackupRegisters are lowercase noun phrases rather than whole sentences. CardRefused
// takes the refused action in quotes as %1 and the card status as %2.
constexpr StringEntry kEntries[] = {
    {sid::CardProgramExistsOverwrite, "Programm existiert auf der NornCard!\r\nÜberschreiben?",
     "Program exists on the NornCard!\r\nOverwrite?"},
    {sid::CardSetExistsOverwrite,
     "Parametersatz existiert bereits auf der NornCard! Überschreiben?",
     "Parameter set does already exist on NornCard! Overwrite?"},
    {sid::ConfirmDeleteCardParameters,
     "Achtung ! Ausgewählte Parameter werden gelöscht!\r\nGelöschte Parameter können nicht "
     "wiederhergestellt werden!\r\nFortfahren?",
     "Warning ! Selected parameters are deleted!\r\nDeleted parameters can't be undeleted!\r\n"
     "Continue?"},
    {sid::ConfirmDeleteCardRegisters,
     "Achtung ! Ausgewählte Register werden gelöscht!\r\nGelöschte Register können nicht "
     "wiederhergestellt werden!\r\nFortfahren?",
     "Warning ! Selected registers are deleted!\r\nDeleted registers can't be undeleted!\r\n"
     "Continue?"},
    {sid::SelectedParametersDeleted, "Ausgewählte Parameter gelöscht",
     "Selected parametes deleted"},
    {sid::ConfirmFormatCard,
     "! Achtung ! Die NornCard wird formatiert.\r\nDas Formatieren dauert bis zu 4 Minuten und "
     "kann nicht abgebrochen werden!\r\nFortfahren?",
     "! Attention ! NornCard is being formatted.\r\nFormatting will take up to 4 minutes and "
     "can't be canceled!\r\nContinue?"},
    {sid::CardFormatted, "NornCard wurde erfolgreich formatiert!",
     "NornCard has been successfully formatted!"},
    {sid::CardFormatFailed, "Fehler beim Formatieren der NornCard!",
     "NornCard formatting failure!"},
    {sid::DeleteRegisterCaption, "Register löschen", "Delete Register"},
    {sid::DeleteParameterCaption, "Parameter löschen", "Delete Parameter"},
    {sid::ReceiveRegistersCaption, "Register empfangen", "Receive Registers"},
    {sid::ReceiveParametersCaption, "Parameter empfangen", "Receive Parameters"},
    {sid::CardFormatWaitText, "NornCard wird formatiert, bitte warten...",
     "NornCard is being formatted, please wait..."},
    {sid::CardFormatCaption, "NornCard formatieren", "Format NornCard"},
    {sid::CardBackupNotRestored,
     "Nicht zurück auf die Steuerung gelangt: %1\r\nAls Dateien speichern?",
     "Did not get back onto the controller: %1\r\nSave as files?"},
    {sid::CardBackupSaved, "Als Dateien gespeichert in %1", "Saved as files in %1"},
    {sid::CardBackupNotSaved, "Die Dateien wurden nicht gespeichert: %1",
     "The files were not saved: %1"},
    {sid::CardBackupPrograms, "die Programme %1", "the programs %1"},
    {sid::CardBackupParameters, "der Parametersatz", "the parameter set"},
    {sid::CardBackupRegisters, "der Registersatz", "the register set"},
    {sid::CardRefused, "Die NornCard hat \"%1\" nicht ausgeführt. Kartenstatus: %2",
     "The NornCard did not carry out \"%1\". Card status: %2"},
    {sid::CardBackupFolder, "Ordner für die Sicherung der Steuerung",
     "Folder for the controller's backup"},
    {sid::CardDirectoryCaption, "Inhalt der NornCard", "NornCard directory"},
    {sid::CardDirectoryLabel, "Objekte auf der NornCard:", "Objects on the NornCard:"},
    {sid::CardDirectoryCounts, "%1 Programme, %2 Parametersätze, %3 Registersätze",
     "%1 programs, %2 parameter sets, %3 register sets"},
    {sid::CardKindProgram, "Programm", "Program"},
    {sid::CardKindParameter, "Parametersatz", "Parameter set"},
    {sid::CardKindRegister, "Registersatz", "Register set"},
};
} // namespace

// Returns a span over the whole constexpr array, and the views taken from it never dangle because
// the array lives for the whole run. The span's length is the array's entry count, so adding an
// entry needs no change here.
std::span<const StringEntry> cardStrings() {
    return kEntries;
}

} // namespace quendal
