/*
 * Holds the German and English texts for moving registers and parameter sets to and from the
 * controller and for reading parameter description files, with their progress, result and error
 * messages.
 */
#include "app/string_ids.h"
#include "app/string_table.h"

namespace quendal {

namespace {
// DescriptionBlockTooLong takes four arguments: {"p.txt","7","5","3"} gives "p.txt: the
// description of parameter 7 announces 5 lines, only 3 follow.". TooFewParameterValues and
// ValuesRefused take three values in the order their text reads them. ParameterCountQuestion and
// DeleteAllRegistersQuestion split their question with \r\n. The quoted "$" in
// NoParameterDescriptions prints as written, since formatText replaces only % followed by a digit.
constexpr StringEntry kEntries[] = {
    {sid::ReceivingRegisters, "Empfange Register, bitte warten...",
     "Receiving register, please wait..."},
    {sid::SendingRegisters, "Sende Register, bitte warten...", "Sending register, please wait..."},
    {sid::AllRegistersTransmitted, "Alle Register übertragen", "All registers transmitted"},
    {sid::AllRegistersReceived, "Alle Register empfangen", "All registers received"},
    {sid::ParameterHeader, "Parameter:", "Parameter:"},
    {sid::RegisterValueHeader, "Registerwert:", "Registervalue:"},
    {sid::AllParametersReceived, "Alle Parameter empfangen", "All parameters received"},
    {sid::AllParametersTransmitted, "Alle Parameter übertragen", "All parameters transmitted"},
    {sid::SendingParameters, "Sende Parameter, bitte warten...",
     "Sending parameters, please wait..."},
    {sid::ReceivingParameters, "Empfange Parameter, bitte warten...",
     "Receiving parameters, please wait..."},
    {sid::AllRegistersDeleted, "Alle Register gelöscht!", "All registers deleted!"},
    {sid::DeleteAllRegistersQuestion,
     "! Achtung ! Alle Register werden gelöscht!\r\nFortfahren?",
     "! Warning ! All registers are deleted!\r\nContinue?"},
    {sid::ParameterFileNotOpened, "Parameterfile konnte nicht geöffnet werden!",
     "Parameter file could not be opened!"},
    {sid::ParameterCountQuestion,
     "Parametersatz entspricht nicht der Parameteranzahl der Steuerung\r\nTrotzdem übertragen?",
     "Parameter set isn't equal to parameter number of the controller\r\nTransmit anyway?"},
    {sid::FileNotReadable, "%1 kann nicht gelesen werden: %2", "Cannot read %1: %2"},
    {sid::NoParameterDescriptions,
     "%1 enthält keine Parameterbeschreibungen (keine Zeile beginnt mit \"$\").",
     "%1 holds no parameter descriptions (no line begins with \"$\")."},
    {sid::DescriptionBlockTooLong,
     "%1: Die Beschreibung von Parameter %2 kündigt %3 Zeilen an, es folgen nur %4.",
     "%1: the description of parameter %2 announces %3 lines, only %4 follow."},
    {sid::TooFewParameterValues,
     "%1 enthält %2 Parameterwerte, benötigt werden %3.",
     "%1 holds %2 parameter values, %3 are needed."},
    {sid::NoAxesReported,
     "Die Steuerung meldet keine Achsen (Statusantwort \"%1\").",
     "The controller reports no axes (status reply \"%1\")."},
    {sid::ValuesRefused,
     "Die Steuerung hat %1 von %2 Werten abgelehnt, zuerst %3.",
     "The controller refused %1 of %2 values, the first %3."},
    {sid::ReadRefused, "Die Steuerung hat \"%1\" abgelehnt.", "The controller refused \"%1\"."},
    {sid::AddParameterSet, "Parametersatz hinzufügen", "Add Parameterset"},
    {sid::RemoveParameterSet, "Parametersatz entfernen", "Remove Parameterset"},
};
} // namespace

// Returns a span over the static array, so the views the table copies from it stay valid, and its
// count follows the array.
std::span<const StringEntry> paramsStrings() {
    return kEntries;
}

} // namespace quendal
