/*
 * Holds the texts of the power stage and password pages. Each entry pairs an id from the sid
 * namespace with a German text and an English text, and powerStrings hands out the whole array as
 * a read-only span. The array sits in an unnamed namespace, so it never clashes with the kEntries
 * of the other string files. It is built at compile time with static storage, so the span stays
 * valid for the whole run.
 */
#include "app/power_string_ids.h"
#include "app/string_table.h"

namespace quendal {

namespace {
// Texts are kept character for character. "\r\n" breaks a message into lines, a leading blank as
// in " Schritt" separates a fragment from the text joined to it, and %1, %2 and %3 mark values
// filled in later. Both texts of an entry use the same numbers, so one list of values fills either
// language. In PowerValueOutOfRange, %1 is what lies outside and %2 and %3 are the two ends of the
// range.
constexpr StringEntry kEntries[] = {
    {sid::CurrentLabelStop, "Stoppstrom", "Stop current"},
    {sid::CurrentLabelRun, "Laufstrom", "Run current"},
    {sid::CurrentLabelBoost, "Booststrom", "Boost current"},
    {sid::ResolutionAndDelayGroup, "Schrittauflösung und Laufstromverzögerung",
     "Step resolution and run current delay time"},
    {sid::StepResolutionLabel, "Schrittauflösung", "Step resolution"},
    {sid::DelayTimeLabel, "Verzögerungszeit", "Delay time"},
    {sid::PowerStageSheetTitle, "Endstufenparameter", "Powerstage Settings"},
    {sid::StepWord, " Schritt", " Step"},
    {sid::PowerStagePageTitle, "Endstufenparameter", "Power stage parameters"},
    {sid::ChangePasswordButton, "PW ändern", "Change PW"},
    {sid::ProgramReadWrite, "Programm L/S", "Program R/W"},
    {sid::ParameterReadWrite, "Parameter L/S", "Parameter R/W"},
    {sid::RegisterReadWrite, "Register L/S", "Register R/W"},
    {sid::SetPermissionButton, "Rechte setzen", "Set Permission"},
    {sid::DeletePasswordButton, "PW löschen", "Delete PW"},
    {sid::SendPasswordButton, "PW senden", "Send PW"},
    {sid::EnableControllerGroup, "Steuerung freigeben", "Enable Controller"},
    {sid::PasswordLabel, "Passwort:", "Password:"},
    {sid::PermissionStatusGroup, "Rechtestatus", "Permission Status"},
    {sid::ControllerEnabledLabel, "Strg. freigegeben:", "Ctlr. enabled:"},
    {sid::ChangePasswordGroup, "Passwort ändern", "Change Password"},
    {sid::NewPasswordLabel, "Neues PW:", "New PW:"},
    {sid::RepeatPasswordLabel, "Neues Passwort\r\nwiederholen:", "Repeat new\r\nPassword:"},
    {sid::WrongPassword, "Passwort falsch!", "Wrong Password!"},
    {sid::PasswordsDiffer,
     "Passwort und Passwortwiederholung stimmen nicht überein\r\nPasswort wurde nicht geändert!",
     "Passwort und Passwortwiederholung stimmen nicht überein\r\nPasswort wurde nicht geändert!"},
    {sid::PasswordNotChanged, "Passwort konnte nicht geändert werden!",
     "Password could not be changed!"},
    {sid::PasswordDialogTitle, "Passwort eingeben", "Enter Password"},
    {sid::PasswordNotImplemented, "Passwort Funktion nicht implementiert, Abbruch!",
     "Passwort Funktion nicht implementiert, Abbruch!"},
    {sid::PowerValueNotNumber,
     "Die Antwort der Steuerung auf %1 ist keine Zahl (\"%2\"); die übrigen Werte wurden nicht "
     "gelesen.",
     "The controller's reply to %1 is not a number (\"%2\"); the remaining values were not read."},
    {sid::PowerValueRefused,
     "Die Steuerung hat %1 abgelehnt; die folgenden Werte blieben, wie sie waren.",
     "The controller refused %1; the values after it were left as they were."},
    {sid::PasswordNotDeleted, "Passwort konnte nicht gelöscht werden!",
     "Password could not be deleted!"},
    {sid::PermissionNotSet,
     "Die Steuerung hat die Rechte nicht übernommen; angezeigt ist der Stand der Steuerung.",
     "The controller did not take the permissions; shown is the controller's state."},
    {sid::PasswordEmpty,
     "Das neue Passwort ist leer. Zum Entfernen des Passworts \"PW löschen\" wählen.",
     "The new password is empty. To remove the password, choose \"Delete PW\"."},
    {sid::PasswordCharacters,
     "Ein Passwort besteht aus höchstens 8 Zeichen: Buchstaben, Ziffern und Satzzeichen "
     "(keine Leerzeichen, keine Umlaute).",
     "A password has at most 8 characters: letters, digits and punctuation (no blanks, no "
     "accented letters)."},
    {sid::PasswordStateNotUnderstood,
     "Die Antwort der Steuerung auf PWR ist kein Rechtestatus (\"%1\"), Abbruch!",
     "The controller's reply to PWR is not a permission state (\"%1\"), cancelled!"},
    {sid::PowerStageNoAxes, "Die Steuerung meldet keine Achsen.",
     "The controller reports no axes."},
    {sid::PowerValueOutOfRange, "%1 liegt außerhalb von %2 … %3.", "%1 is outside %2 … %3."},
};
} // namespace

// The span refers to the array itself, not a copy, and holds every entry written above in the same
// order.
std::span<const StringEntry> powerStrings() {
    return kEntries;
}

} // namespace quendal
