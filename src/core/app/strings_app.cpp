/*
 * Lists the German and English texts for the controller connection, the monitor window titles and
 * the interface parameter dialog, and hands them to the string table through appStrings.
 */
#include "app/string_ids.h"
#include "app/string_table.h"

namespace quendal {

namespace {
// Each entry pairs an id with its German and English text. DcbNotValid and ConnectionFailed carry
// the same English text in both columns, so they read in English whatever the language.
// NoDocumentType takes two arguments for formatText: the file kind, shown in quotes, and a second
// text after the colon. HelpMissing takes one.
constexpr StringEntry kEntries[] = {
    {sid::SendToController, "An die Steuerung senden", "Send to the controller"},
    {sid::ReceiveFromController, "Von der Steuerung empfangen", "Receive from the controller"},
    {sid::TitleIoMonitorVkl, "IO-Monitor VKL", "IO-Monitor"},
    {sid::TitleDirectMode, "Direktbetrieb", "Direct mode"},
    {sid::TitleOperation, "Fahrbetrieb", "Operation"},
    {sid::TitleIoMonitorQra, "IO-Monitor QRA", "IO-Monitor QRA"},
    {sid::TitleStatusMonitor, "Statusmonitor", "Statusmonitor"},
    {sid::TitleShowPosition, "Positionsanzeige", "Show Position"},
    {sid::CaptionActiveCom, "Aktive Schnittstelle", "Active COM"},
    {sid::CaptionBaudChecksum, "Baudrate / Prüfsumme", "Baudrate / Checksum"},
    {sid::CaptionTransmissionFormat, "Übertragungsformat", "Transmission format"},
    {sid::CaptionDataBits, "Datenbits", "Data bits"},
    {sid::CaptionParity, "Parität", "Parity"},
    {sid::CaptionStopBits, "Stoppbits", "Stop bits"},
    {sid::CaptionUpdateInterval, "Aktualisierungsintervall", "Update Interval"},
    {sid::CaptionIoMonOperation, "I/O-Mon - Fahrbetrieb:", "I/O Mon - Operation:"},
    {sid::CaptionChangeControllerBaud, "Baudrate der Steuerung ändern",
     "Change the controller's baudrate"},
    {sid::CaptionCurrentSetting, "Aktuelle Einstellung", "Current setting"},
    {sid::CaptionAdvanced, "Erweitert >>", "Advanced >>"},
    {sid::ChecksumOff, "Prüfsumme aus", "Checksum off"},
    {sid::ChecksumOn, "Prüfsumme ein", "Checksum on"},
    {sid::InterfaceParametersTitle, "Schnittstellenparameter", "Interface parameters"},
    {sid::DcbNotValid, "DCB not valid!", "DCB not valid!"},
    {sid::ConnectionFailed, "Connection failed!", "Connection failed!"},
    {sid::NoDocumentType, "Dateien der Art \"%1\" kann dieses Programm nicht öffnen: %2",
     "This program cannot open files of the kind \"%1\": %2"},
    {sid::HelpMissing, "Die Hilfe wurde nicht gefunden (%1).", "The help was not found (%1)."},
};
} // namespace

// The array has static storage, so the returned span and the string views the table copies from it
// stay valid for the whole run.
std::span<const StringEntry> appStrings() {
    return kEntries;
}

} // namespace quendal
