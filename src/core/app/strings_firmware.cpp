/*
 * Provides the German and English texts of the firmware update dialog and of the messages the
 * loading code reports: block progress, HEX file errors, loader file checks, per-block failures
 * and load results. The dialog's own captions come first and the added texts follow them. Many
 * error messages close by stating that nothing was deleted or sent, and their %-slots are filled
 * by formatText. firmwareStrings returns the array as a span in the same way as the other string
 * lists.
 */
#include "app/firmware_string_ids.h"
#include "app/string_table.h"

namespace quendal {

namespace {
// In captions, && shows as a single ampersand because a lone & marks an access key. Several
// entries are lowercase fragments with no closing full stop, such as HexBadDigit, FirmwareNoAnswer
// or FirmwareRecordName. HexLineError puts %1 before the line number %2 and %3 after the colon.
// FirmwareBlockFailed takes five arguments: {"System","4","20","0x1000","no answer (time-out)"}
// gives "System: block 4 of 20 (address 0x1000) failed: no answer (time-out).". HexFileNames and
// BinFileNames are file filters made of description and pattern pairs split by | and ended by ||.
constexpr StringEntry kEntries[] = {
    // The dialog's texts.
    {sid::FirmwareUpdateCaption, "Firmwareupdate", "Firmwareupdate"},
    {sid::FirmwareDeleted, "gelöscht", "deleted"},
    {sid::FirmwareOk, "Ok!", "Ok!"},
    {sid::FirmwareError, "FEHLER!", "ERROR!"},
    {sid::PressResetPlease, "Bitte den Taster Reset an der Steuerung drücken",
     "Press the push-button Reset on the controller, please"},
    {sid::DeleteAndLoadIndexers, "Löschen und Laden\r\nIndexer 1 && 2",
     "Delete and load\r\nindexer 1 && 2"},
    {sid::LoadIndexer1, "Laden 1.", "Load 1."},
    {sid::LoadIndexer2, "Laden 2.", "Load 2."},
    {sid::DeleteIndexer1, "Löschen 1.", "Delete 1."},
    {sid::DeleteIndexer2, "Löschen 2.", "Delete 2."},
    {sid::DeleteSystemAndLoad, "System löschen und laden", "Delete system and load"},
    {sid::LoadSystemButton, "System laden", "Load system"},
    {sid::DeleteSystemButton, "System löschen", "Delete system"},
    {sid::LoadIndexerGroup, "Indexer laden", "Load indexer"},
    {sid::LoadSystemGroup, "System laden", "Load system"},
    {sid::NoSystemFile, "Keine Systemdatei!", "No Systemfile!"},
    {sid::LoadBiosGroup, "BIOS laden", "Load BIOS"},
    {sid::DeleteBiosAndLoad, "BIOS löschen und laden", "Delete BIOS and load"},
    {sid::StageUrloader, "Urlader", "Urloader"},
    {sid::StageBootstrapLoader, "Bootstraplader", "Bootstraploader"},
    {sid::StageBiosFile, "BIOS-Datei", "BIOS file"},
    {sid::StageTransmissionComplete, "Übertragung komplett", "Transmission complete"},

    // Texts the program adds.
    {sid::FirmwareSentBlocks, "%1 von %2 Blöcken gesendet", "Sent %1 of %2 blocks"},
    {sid::FirmwareDownloadComplete, "Download komplett", "Download complete"},
    {sid::FirmwareDownloadError, "Download FEHLER", "Download ERROR"},
    {sid::FirmwareCannotOpen, "Die Download-Datei %1 kann nicht geöffnet werden: %2",
     "Cannot open download file %1: %2"},
    {sid::FirmwareDateCodeError, "Fehler beim Lesen des Datumscodes: Abbruch!",
     "Error reading date code: Abort!"},
    {sid::HexLineError, "%1, Zeile %2: %3. Es wurde nichts gelöscht oder gesendet.",
     "%1, line %2: %3. Nothing was deleted or sent."},
    {sid::HexNotARecord, "kein HEX-Datensatz (ein Datensatz beginnt mit ':')",
     "not a HEX record (a record begins with ':')"},
    {sid::HexBadDigit, "ein Zeichen, das keine Hexadezimalziffer ist",
     "a character that is not a hexadecimal digit"},
    {sid::HexBadLength, "die Länge des Datensatzes passt nicht zu seiner Byteanzahl",
     "the record's length does not match its byte count"},
    {sid::HexBadChecksum, "Prüfsummenfehler (Datensatz beschädigt)",
     "checksum error (the record is damaged)"},
    {sid::HexOutsideImage, "schreibt an Adresse %1, außerhalb des 512-KB-Abbilds",
     "writes to address %1, outside the 512 KB image"},
    {sid::HexUnknownType, "unbekannter Datensatztyp %1", "unknown record type %1"},
    {sid::HexNoEndRecord,
     "%1 hat keinen Dateiende-Datensatz: die Datei ist unvollständig. Es wurde nichts "
     "gelöscht oder gesendet.",
     "%1 has no end-of-file record: the file is cut short. Nothing was deleted or sent."},
    {sid::FirmwareFileTooLarge,
     "%1 ist %2 Bytes groß; höchstens %3 Bytes werden angenommen. Es wurde nichts gelöscht "
     "oder gesendet.",
     "%1 is %2 bytes long; at most %3 bytes are accepted. Nothing was deleted or sent."},
    {sid::FirmwareNoDataToLoad,
     "%1 enthält keine Daten ab Adresse %2: nichts zu laden. Es wurde nichts gelöscht oder "
     "gesendet.",
     "%1 holds no data from address %2 on: nothing to load. Nothing was deleted or sent."},
    {sid::LoaderStage1Name, "Urlader", "first-stage loader (Urloader)"},
    {sid::LoaderStage2Name, "Bootstraplader", "second-stage loader (Bootstraploader)"},
    {sid::LoaderFileMissing,
     "Das Laden des BIOS braucht den %1 als Datei %2 (genau %3 Bytes) im Datenordner des "
     "Programms (%4). Die Datei fehlt; es wurde nichts gesendet.",
     "Loading the BIOS needs the %1 as the file %2 (exactly %3 bytes) in the program's data "
     "folder (%4). The file is missing; nothing was sent."},
    {sid::LoaderFileWrongLength,
     "Der %1 %2 ist %3 Bytes groß; er muss genau %4 Bytes groß sein. Es wurde nichts "
     "gesendet.",
     "The %1 %2 is %3 bytes long; it must be exactly %4 bytes. Nothing was sent."},
    {sid::FirmwareBlockFailed, "%1: Block %2 von %3 (Adresse %4) fehlgeschlagen: %5.",
     "%1: block %2 of %3 (address %4) failed: %5."},
    {sid::FirmwareNoAnswer, "keine Antwort (Zeitüberschreitung)", "no answer (time-out)"},
    {sid::FirmwareRefused, "von der Steuerung abgewiesen", "refused by the controller"},
    {sid::FirmwareConnectionLost, "Verbindung verloren", "the connection was lost"},
    {sid::FirmwareLineNotOpen, "Schnittstelle nicht offen", "the interface is not open"},
    {sid::FirmwareIndexerName, "Indexer %1", "Indexer %1"},
    {sid::FirmwareSystemName, "System", "System"},
    {sid::FirmwareBiosName, "BIOS", "BIOS"},
    {sid::FirmwareWaitsInLoader,
     "%1 hat jetzt keine gültige Firmware und wartet in seinem Lader: die Firmware erneut "
     "laden.",
     "%1 now has no valid firmware and waits in its loader: load the firmware again."},
    {sid::FirmwareLoadCancelled, "Laden abgebrochen. %1 ist gelöscht und wartet in seinem Lader.",
     "Load cancelled. %1 is deleted and waits in its loader."},
    {sid::FirmwareSerialOnly,
     "Die Firmware einer QRA/WRA-Steuerung wird nur über die serielle Schnittstelle geladen.",
     "The firmware of a QRA/WRA controller is loaded over the serial line only."},
    {sid::FirmwareNotReported, "Die Steuerung meldet nach dem Laden kein QRA/WRA-System: %1",
     "The controller does not report a QRA/WRA system after the load: %1"},
    {sid::FirmwareDeleteFailed, "%1 konnte nicht gelöscht werden: %2",
     "%1 could not be deleted: %2"},
    {sid::FirmwarePortSettingStored,
     "Die gespeicherte Schnittstelleneinstellung ist jetzt \"%1\" (für den nächsten Start).",
     "The saved interface setting is now \"%1\" (for the next start)."},
    {sid::FirmwareEmptyFile, "%1 ist leer. Es wurde nichts gelöscht oder gesendet.",
     "%1 is empty. Nothing was deleted or sent."},
    {sid::FirmwareClosingRecord, "Abschluss", "closing record"},
    {sid::FirmwareSystemTooLarge,
     "%1 ist %2 Bytes groß; ein QRA/WRA-Systemabbild hat höchstens %3 Bytes. Es wurde nichts "
     "gelöscht oder gesendet.",
     "%1 is %2 bytes long; a QRA/WRA system image holds at most %3 bytes. Nothing was deleted "
     "or sent."},
    {sid::FirmwareSystemTooSmall,
     "%1 ist %2 Bytes groß und endet vor der Kennung bei 0xFFC0: keine QRA/WRA-Systemdatei.",
     "%1 is %2 bytes long and ends before the identification at 0xFFC0: not a QRA/WRA "
     "system file."},
    {sid::FirmwareMarkerMissing, "%1: die Kennung \"AAAAAAAA\" vor dem Dateiende fehlt.",
     "%1: the mark \"AAAAAAAA\" before the end of the file is missing."},
    {sid::FirmwareStageFailed, "%1: %2.", "%1: %2."},
    {sid::FirmwareBiosLoaded, "BIOS geladen.", "BIOS loaded."},
    {sid::FirmwareSystemLoaded, "System geladen.", "System loaded."},
    {sid::FirmwareIndexersLoaded, "%1 geladen.", "%1 loaded."},
    {sid::FirmwareIndexerPair, "Indexer 1 und 2", "Indexer 1 and 2"},
    {sid::FirmwareRecordName, "Datensatz", "record"},
    {sid::FirmwareBiosPieceName, "Stück", "piece"},
    {sid::HexFileNames, "Hexdateien (*.HEX)|*.HEX;*.hex|Alle Dateien (*.*)|*.*||",
     "Hexfiles (*.HEX)|*.HEX;*.hex|All Files (*.*)|*.*||"},
    {sid::BinFileNames, "Binärdateien (*.BIN)|*.BIN;*.bin|Alle Dateien (*.*)|*.*||",
     "Binärfiles (*.BIN)|*.BIN;*.bin|All Files (*.*)|*.*||"},
    {sid::FirmwareBusy, "Eine andere Übertragung läuft noch.",
     "Another transfer is still running."},
    {sid::FirmwareNoCommit, "Die Steuerung hat das Ende des Ladens nicht bestätigt: %1",
     "The controller did not confirm the end of the load: %1"},
};
} // namespace

// Returns a span over the entries above. The constexpr array and the literals it points into have
// static storage, so the span and any copied entry stay valid for the whole run. The length
// follows the array, so adding or removing an entry needs no change here.
std::span<const StringEntry> firmwareStrings() {
    return kEntries;
}

} // namespace quendal
