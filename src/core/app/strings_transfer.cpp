/*
 * Holds the texts for sending, receiving, deleting and listing programs and for reading variables.
 * Each entry pairs an id with a German and an English text. transferStrings returns the constant
 * array as a span over storage that lasts the whole run, and the unnamed namespace keeps this
 * kEntries apart from those of the other string files.
 */
#include "app/string_ids.h"
#include "app/string_table.h"

namespace quendal {

namespace {
// Placeholders are numbered, not taken in order. ProgramArrivedIncomplete uses %1 %2 %3 in German
// and %2 %3 %1 in English, so the values ("P1", 40, 50) make both say that 40 of the 50 lines of
// P1 arrived. Fragments such as "Programm ", " nicht auf der Steuerung vorhanden!" and "Status = "
// carry the blanks that separate them from text joined on either side, and "\r\n" splits a message
// into lines.
constexpr StringEntry kEntries[] = {
    {sid::InterfaceNotOpen, "Schnittstelle nicht geöffnet!", "Interface is not open"},
    {sid::AllProgramsTransmitted, "Alle Programme übertragen", "All programs transmitted"},
    {sid::AllProgramsReceived, "Alle Programme empfangen", "All programs received"},
    {sid::ProgramNotAvailable, "Programm nicht vorhanden!", "Program not available!"},
    {sid::ProgramExistsOverwrite, "Programm existiert auf der Steuerung!\r\nÜberschreiben?",
     "Program exists on the controller!\r\nOverwrite?"},
    {sid::ProgramCantBeTransmitted, "Programm kann nicht übertragen werden! Status = ",
     "Program can't be transmitted! Status = "},
    {sid::SelectedProgramsDeleted, "Ausgewählte Programme gelöscht", "Selected programs deleted"},
    {sid::ConfirmDeletePrograms,
     "Achtung ! Ausgewählte Programme werden gelöscht!\r\nGelöschte Programme können nicht "
     "wiederhergestellt werden!\r\nFortfahren?",
     "Warning ! Selected programs are deleted!\r\nDeleted programs can't be undeleted!\r\n"
     "Continue?"},
    {sid::NoFreeMemory,
     "Kein freier Speicher, Programm kann nicht übertragen werden!",
     "No free memory capacity, program cannot be transmitted!"},
    {sid::ProgramNameLabel, "Programmname auf der Steuerung: ", "Program name on controller: "},
    {sid::ProgramNameCaption, "Programmname?", "Program name?"},
    {sid::ReceiveProgramsCaption, "Programme empfangen", "Receive programs"},
    {sid::ProgramsOnController, "Programme auf der Steuerung:", "Programs on the controller:"},
    {sid::DeleteProgramsCaption, "Programme löschen", "Delete programs"},
    {sid::AutorunCaption, "Autostart-Programmname", "Autorun Program name"},
    {sid::CurrentAutorunProgram, "Aktuelles Autostart-Programm: ", "Aktual autorun program: "},
    {sid::ProgramsOnCard, "Programme auf der NornCard:", "Programs on the NornCard:"},
    {sid::RegistersOnCard, "Register auf der NornCard:", "Register on the NornCard:"},
    {sid::ParameterSetsOnCard, "Parametersätze auf der NornCard:",
     "Parameter sets on the NornCard:"},
    {sid::ProgramWord, "Programm ", "Program "},
    {sid::NotOnController, " nicht auf der Steuerung vorhanden!",
     " does not exist in the controller "},
    {sid::ProgrammingErrorInLine, "Programmierfehler in Zeile ", "Programming error in line "},
    {sid::ProgrammingErrorCommand, "\r\nBefehl: ", "\r\nCommand: "},
    {sid::VariableHeader, "Variable:", "Variable:"},
    {sid::ValueHeader, "Wert:", "Value:"},
    {sid::StatusHeader, "Status:", "Status:"},
    {sid::ReadVariables, "Variablen lesen", "Read Variables"},
    {sid::ReadPeriodically, "Zyklisch \r\n", "Periodic \r\n"},
    {sid::ReadAtBreakpoint, "Breakpoint/\r\nPause", "Breakpoint/\r\nPause"},
    {sid::ProgramsNotResent,
     "Diese Programme sind nicht zurück auf die Steuerung gelangt: %1\r\nAls .apr-Dateien "
     "speichern?",
     "These programs did not reach the controller again: %1\r\nSave them as .apr files?"},
    {sid::RecoveredProgramsSaved, "Programme gespeichert in %1", "Programs saved in %1"},
    {sid::ProgramsKeptNothingDeleted,
     "Nicht alle verbleibenden Programme konnten gelesen werden; es wurde nichts gelöscht.",
     "Not all remaining programs could be read back; nothing was deleted."},
    {sid::RecoveredProgramsNotSaved,
     "Die Programme wurden nicht gespeichert: %1", "The programs were not saved: %1"},
    {sid::RecoveredProgramsFolder, "Ordner für die Programme", "Folder for the programs"},
    {sid::ProgramArrivedIncomplete,
     "Vom Programm %1 sind nur %2 von %3 Zeilen angekommen. Es wird mit diesen Zeilen geöffnet.",
     "Only %2 of the %3 lines of program %1 arrived. It is opened with these lines."},
};
} // namespace

// The span refers to kEntries itself, in the order written; nothing is copied.
std::span<const StringEntry> transferStrings() {
    return kEntries;
}

} // namespace quendal
