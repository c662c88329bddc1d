/*
 * Holds the German and English texts of the serial link: wait messages during transfers, the
 * controller search result, and the errors for opening, using and switching a port.
 */
#include "app/string_ids.h"
#include "app/string_table.h"

namespace quendal {

namespace {
// ControllerFoundOn, FoundWith, FoundBaudVersion, NoControllerFoundOn and NoControllerFoundEnd are
// pieces without placeholders that carry their own leading and trailing spaces and \r\n, so their
// spacing is part of the text. The port messages take the port as %1 and, where present, a reason
// as %2. For example, PortOpenFailed with {"/dev/ttyUSB0","Permission denied"} gives "Cannot open
// /dev/ttyUSB0: Permission denied". The $USER in PortNoPermission passes through formatText
// unchanged, since only % followed by a digit is replaced.
constexpr StringEntry kEntries[] = {
    {sid::InterfaceTimeout, "Schnittstelle TIMEOUT!", "Interface TIMEOUT!"},
    {sid::SendingPrograms, "Sende Programme, bitte warten...", "Sending programs, please wait..."},
    {sid::ReceivingPrograms, "Empfange Programme, bitte warten...",
     "Receiving programs, please wait..."},
    {sid::SearchingController, "Steuerung suchen, bitte warten...",
     "Searching controller, please wait..."},
    {sid::ControllerFoundOn, "Steuerung gefunden an ", "Controller found on "},
    {sid::FoundWith, " mit ", " with "},
    {sid::FoundBaudVersion, " Baud\r\n\r\nVersionsinformation:\r\n",
     "Baud\r\n\r\nversion information:\r\n"},
    {sid::NoControllerFoundOn, "Keine Steuerung an ", "No controller found on "},
    {sid::NoControllerFoundEnd, " gefunden!", " "},
    {sid::Ready, "Bereit", "Ready"},
    {sid::PortNotFound,
     "Die Schnittstelle %1 ist nicht vorhanden. Ist der Adapter eingesteckt? Wählen Sie unter "
     "Schnittstellenparameter eine vorhandene Schnittstelle.",
     "The port %1 does not exist. Is the adapter plugged in? Choose an existing port under "
     "Interface parameters."},
    {sid::PortNoPermission,
     "Keine Berechtigung für %1. Nehmen Sie Ihren Benutzer in die Gruppe \"dialout\" auf "
     "(sudo usermod -aG dialout $USER) und melden Sie sich neu an.",
     "Not allowed to open %1. Add your user to the group \"dialout\" "
     "(sudo usermod -aG dialout $USER) and log in again."},
    {sid::PortBusy,
     "%1 wird von einem anderen Programm benutzt. Beenden Sie es (bei ttyACM-Geräten oft "
     "ModemManager) und versuchen Sie es erneut.",
     "%1 is in use by another program. Close it (for ttyACM devices often ModemManager) and "
     "try again."},
    {sid::PortNotSerial, "%1 ist keine serielle Schnittstelle.", "%1 is not a serial port."},
    {sid::PortOpenFailed, "%1 kann nicht geöffnet werden: %2", "Cannot open %1: %2"},
    {sid::PortBadParameters,
     "Ungültige Schnittstellenparameter \"%1\" (erwartet z. B. \"115200, n, 8, 1\").",
     "Invalid port parameters \"%1\" (expected e.g. \"115200, n, 8, 1\")."},
    {sid::ConnectionLost,
     "Verbindung über %1 verloren (%2). Prüfen Sie Kabel und Adapter und öffnen Sie die "
     "Schnittstelle erneut.",
     "Connection over %1 lost (%2). Check cable and adapter, then open the port again."},
    {sid::ReplyTooLong,
     "Die Antwort der Steuerung ist länger als 16 MiB ohne Endezeichen; Übertragung abgebrochen.",
     "The controller's reply grew past 16 MiB without its end mark; transaction abandoned."},
    {sid::WriteFailed, "Senden über %1 fehlgeschlagen: %2", "Sending over %1 failed: %2"},
    {sid::CommandNotSentWhileBusy,
     "Nicht gesendet: die Steuerung antwortet noch auf einen anderen Befehl.",
     "Not sent: the controller is still answering another command."},
    {sid::PortSwitchWhileBusy,
     "Die Schnittstelle kann nicht umgeschaltet werden, solange die Steuerung noch antworten "
     "soll. Versuchen Sie es nach dem Ende der Übertragung erneut.",
     "The port cannot be switched while a reply from the controller is awaited. Try again when "
     "the transmission has ended."},
};
} // namespace

// Returns the array as a span. The table adds this list first, so any later list with the same id
// replaces these texts.
std::span<const StringEntry> linkStrings() {
    return kEntries;
}

} // namespace quendal
