/*
 * Turns command ids into menu captions, status-bar prompts and tool tips in German or English, and
 * describes the main window's menu tree. Texts come from a constant array searched by id, except
 * that the sixteen address commands share one template that is filled with the address's hex
 * digit. Each stored prompt holds the status text, a line break and the tool tip; prompt() and
 * toolTip() split it at the first break. mainMenu() lists top-level menus whose entries are
 * command ids or negative markers; submenu() expands the Transmission markers, which nest further
 * markers, while the controller-type, address and recent-file markers get only a title here.
 */
#include "app/command_table.h"

#include "app/command_ids.h"

#include <algorithm>
#include <utility>

namespace quendal {

namespace {

using namespace cmd;

// clang-format off
constexpr CommandText kCommands[] = {
    {NewProgram, "Neues &Programm", "New &Program", "Erstellt ein neues Programm\nNeues Programm", "Creates a new program\nNew program"},
    {NewParameter, "Neue P&arameter", "New P&arameter", "Erstellt einen neuen Parametersatz\nNeue Parameter", "Creates a new parameter set\nNew parameter"},
    {NewRegister, "Neue &Register", "New &Register", "Erstellt einen neuen Registersatz\nNeue Register", "Creates a new register set\nNew register"},
    {NewMotionCreator, "Neuer &Motion Creator", "New &Motion Creator", "Erstellt eine neue Zeichnung\nMotion Creator", "Creates a new drawing\nMotion Creator"},
    {FileOpen, "Ö&ffnen...\tStrg+O", "&Open...\tCtrl+O", "Öffnet ein vorhandenes Dokument\nÖffnen", "Opens an existing document\nOpen"},
    {FileSave, "&Speichern\tStrg+S", "&Save\tCtrl+S", "Speichert das aktive Dokument\nSpeichern", "Saves the active document\nSave"},
    {FileSaveAs, "Speichern &unter...", "Save &As...", "Speichert das aktive Dokument unter neuem Namen\nSpeichern unter", "Saves the active document with a new name\nSave As"},
    {FilePrint, "&Drucken...\tStrg+P", "&Print...\tCtrl+P", "Druckt das aktive Dokument\nDrucken", "Prints the active document\nPrint"},
    {Exit, "&Beenden", "E&xit", "Beendet das Programm\nBeenden", "Quits the application\nExit"},
    {EditUndo, "&Rückgängig\tStrg+Z", "&Undo\tCtrl+Z", "Macht die letzte Änderung rückgängig\nRückgängig", "Undoes the last change\nUndo"},
    {EditRedo, "&Wiederherstellen", "&Redo", "Stellt die letzte Änderung wieder her\nWiederherstellen", "Redoes the last change\nRedo"},
    {EditCut, "&Ausschneiden\tStrg+X", "Cu&t\tCtrl+X", "Schneidet die Auswahl aus\nAusschneiden", "Cuts the selection\nCut"},
    {EditCopy, "&Kopieren\tStrg+C", "&Copy\tCtrl+C", "Kopiert die Auswahl\nKopieren", "Copies the selection\nCopy"},
    {EditPaste, "E&infügen\tStrg+V", "&Paste\tCtrl+V", "Fügt den Inhalt der Zwischenablage ein\nEinfügen", "Inserts the clipboard contents\nPaste"},
    {EditSearch, "&Suchen...\tStrg+F", "&Search...\tCtrl+F", "Sucht und ersetzt Text\nSuchen", "Searches and replaces text\nSearch"},
    {EditFont, "Schrift&art...", "&Font...", "Wählt die Schrift des Editors\nSchriftart", "Chooses the editor's font\nFont"},
    {DeleteRow, "Zeile &löschen\tStrg+Y", "&Delete row\tCtrl+Y", "Löscht die aktuelle Zeile\nZeile löschen", "Deletes the current row\nDelete row"},
    {InsertRow, "Zeile einf&ügen\tStrg+Eingabe", "&Insert row\tCtrl+Enter", "Fügt eine Zeile ein\nZeile einfügen", "Inserts a row\nInsert row"},
    {ViewToolBar, "&Symbolleiste", "&Toolbar", "Blendet die Symbolleiste ein oder aus\nSymbolleiste", "Shows or hides the toolbar\nToolbar"},
    {ViewAddressBar, "&Adressleiste", "&Address bar", "Blendet die Adressleiste ein oder aus\nAdressleiste", "Shows or hides the address bar\nAddress bar"},
    {ViewCommBar, "&Kommunikationsleiste", "&Communication bar", "Blendet die Kommunikationsleiste ein oder aus\nKommunikationsleiste", "Shows or hides the communication bar\nCommunication bar"},
    {ViewStatusBar, "S&tatusleiste", "&Status bar", "Blendet die Statusleiste ein oder aus\nStatusleiste", "Shows or hides the status bar\nStatus bar"},
    {SendProgram, "&Programm senden", "Send &Program", "Sendet das Programm an die Steuerung\nProgramm senden", "Sends the program to the controller\nSend program"},
    {SendParameter, "P&arameter senden", "Send P&arameter", "Sendet die Parameter an die Steuerung\nParameter senden", "Sends the parameters to the controller\nSend parameter"},
    {SendRegister, "&Register senden", "Send &Register", "Sendet die Register an die Steuerung\nRegister senden", "Sends the registers to the controller\nSend register"},
    {ReceiveProgram, "Programm &empfangen", "Receive Pro&gram", "Empfängt ein Programm von der Steuerung\nProgramm empfangen", "Receives a program from the controller\nReceive program"},
    {ReceiveParameter, "Parameter e&mpfangen", "Receive Para&meter", "Empfängt die Parameter von der Steuerung\nParameter empfangen", "Receives the parameters from the controller\nReceive parameter"},
    {ReceiveRegister, "Register em&pfangen", "Receive Regis&ter", "Empfängt die Register von der Steuerung\nRegister empfangen", "Receives the registers from the controller\nReceive register"},
    {DeleteProgram, "Programm &löschen", "&Delete Program", "Löscht Programme auf der Steuerung\nProgramm löschen", "Deletes programs on the controller\nDelete program"},
    {DeleteRegister, "Register l&öschen", "Delete Re&gister", "Löscht die Register der Steuerung\nRegister löschen", "Clears the controller's registers\nDelete register"},
    {AutorunProgram, "&Autorun-Programm", "&Autorun program", "Wählt das Programm, das beim Einschalten startet\nAutorun", "Chooses the program started at power-up\nAutorun"},
    {CardSendProgram, "&Programm", "&Program", "Speichert ein Programm auf der NornCard\nNornCard", "Stores a program on the NornCard\nNornCard"},
    {CardSendParameter, "P&arameter", "P&arameter", "Speichert Parameter auf der NornCard\nNornCard", "Stores parameters on the NornCard\nNornCard"},
    {CardSendRegister, "&Register", "&Register", "Speichert Register auf der NornCard\nNornCard", "Stores registers on the NornCard\nNornCard"},
    {CardReceiveProgram, "&Programm", "&Program", "Liest ein Programm von der NornCard\nNornCard", "Reads a program from the NornCard\nNornCard"},
    {CardReceiveParameter, "P&arameter", "P&arameter", "Liest Parameter von der NornCard\nNornCard", "Reads parameters from the NornCard\nNornCard"},
    {CardReceiveRegister, "&Register", "&Register", "Liest Register von der NornCard\nNornCard", "Reads registers from the NornCard\nNornCard"},
    {CardDirectory, "&Inhalt der NornCard...", "NornCard &directory...", "Zeigt den Inhalt der NornCard\nNornCard", "Shows the NornCard's contents\nNornCard"},
    {CardDeleteProgram, "&Programm", "&Program", "Löscht ein Programm auf der NornCard\nNornCard", "Deletes a program on the NornCard\nNornCard"},
    {CardDeleteParameter, "P&arameter", "P&arameter", "Löscht Parameter auf der NornCard\nNornCard", "Deletes parameters on the NornCard\nNornCard"},
    {CardDeleteRegister, "&Register", "&Register", "Löscht Register auf der NornCard\nNornCard", "Deletes registers on the NornCard\nNornCard"},
    {CardFormat, "&Alles (formatieren)...", "&All (format)...", "Formatiert die NornCard\nNornCard formatieren", "Formats the NornCard\nFormat NornCard"},
    {FirmwareUpdate, "&Firmwareupdate", "&Firmwareupdate", "Lädt neue Firmware in die Steuerung\nFirmwareupdate", "Loads new firmware into the controller\nFirmwareupdate"},
    {DirectMode, "&Direktbetrieb", "&Direct Mode", "Sendet einzelne Befehle an die Steuerung\nDirektbetrieb", "Sends single commands to the controller\nDirect mode"},
    {Operation, "&Fahrbetrieb", "&Operation", "Fährt die Achsen von Hand\nFahrbetrieb", "Moves the axes by hand\nOperation"},
    {IoMonitor, "&IO-Monitor", "&IO-Monitor", "Zeigt Ein- und Ausgänge\nIO-Monitor", "Shows inputs and outputs\nIO-Monitor"},
    {StatusMonitor, "&Statusmonitor", "&Statusmonitor", "Zeigt den Status der Steuerung\nStatusmonitor", "Shows the controller's status\nStatusmonitor"},
    {PositionDisplay, "&Positionsanzeige", "&Position display", "Zeichnet die Achspositionen\nPositionsanzeige", "Plots the axis positions\nPosition display"},
    {CurrentSettings, "&Aktuelle Einstellungen", "&Current Settings", "Stromeinstellungen der Endstufen\nAktuelle Einstellungen", "Power stage current settings\nCurrent settings"},
    {Password, "Pass&wort", "Pass&word", "Zugangsrechte der Steuerung\nPasswort", "Access rights of the controller\nPassword"},
    {InterfaceParameters, "Schnittstellen&parameter...", "&Interface parameters...", "Stellt die Schnittstelle ein\nSchnittstellenparameter", "Sets up the interface\nInterface parameters"},
    {TypeQraWra, "QRA/WRA", "QRA/WRA", "Steuerungstyp auf QRA/WRA setzen\nQRA/WRA", "Set controller type to QRA/WRA\nQRA/WRA"},
    {TypeVkl, "VKL", "VKL", "Steuerungstyp auf VKL setzen\nVKL", "Set controller type to VKL\nVKL"},
    {TypePrqAlpha, "PRQ, DYL alpha", "PRQ, DYL alpha", "Steuerungstyp auf PRQ, DYL alpha 6 Zeichen setzen\nPRQ-Alpha", "Set controller type to PRQ, DYL alpha 6 signs\nPRQ-Alpha"},
    {SearchController, "Steuerung &suchen", "&Search Controller", "Sucht die angeschlossene Steuerung.\nSteuerung suchen", "Searches the connected controller.\nSearch controller"},
    {FirmwareInformation, "&Firmware-Information", "&Firmware Information", "Zeigt die Firmware(s) der Steuerung\nFW-Information", "Shows the controllers Firmware(s)\nFW-Information"},
    {Reset, "&Reset", "&Reset", "Löst einen Reset der Steuerung aus.\nReset", "Activates a controller reset.\nReset"},
    {Server, "S&erver", "S&erver", "Stellt die Steuerung über TCP bereit\nServer", "Serves the controller over TCP\nServer"},
    {ProgramStart, "&Start", "&Start", "Startet das Programm\nStart", "Starts the program\nStart"},
    {ProgramPause, "&Pause", "&Pause", "Hält das Programm an\nPause", "Pauses the program\nPause"},
    {ProgramExit, "&Beenden", "E&xit", "Beendet den Programmlauf\nBeenden", "Ends the program run\nExit"},
    {ProgramSingleStep, "&Einzelschritt", "Single s&tep", "Führt eine Zeile aus\nEinzelschritt", "Executes one line\nSingle step"},
    {RemoveBreakpoints, "Alle &Haltepunkte entfernen", "&Remove all breakpoints", "Entfernt alle Haltepunkte\nHaltepunkte entfernen", "Removes all breakpoints\nRemove breakpoints"},
    {Variables, "&Variablen", "&Variables", "Beobachtet Variablen\nVariablen", "Watches variables\nVariables"},
    {WindowCascade, "Ü&berlappend", "&Cascade", "Ordnet die Fenster überlappend an\nÜberlappend", "Arranges the windows overlapped\nCascade"},
    {WindowTile, "&Nebeneinander", "&Tile", "Ordnet die Fenster nebeneinander an\nNebeneinander", "Arranges the windows side by side\nTile"},
    {SaveWindowPositions, "Fensterpositionen &speichern", "&Save window positions", "Speichert die Lage der Live-Fenster\nPositionen speichern", "Saves where the live windows stand\nSave positions"},
    {LoadWindowPositions, "Gespeicherte Positionen &laden", "&Load saved positions", "Öffnet die Live-Fenster an ihren gespeicherten Plätzen\nPositionen laden", "Opens the live windows at their saved places\nLoad positions"},
    {LanguageGerman, "&Deutsch", "&German", "Deutsche Bedienoberfläche\nDeutsch", "German user interface\nGerman"},
    {LanguageEnglish, "&Englisch", "&English", "Englische Bedienoberfläche\nEnglisch", "English user interface\nEnglish"},
    {Help, "&Hilfe", "&Help", "Öffnet die Hilfe\nHilfe", "Opens the help\nHelp"},
    {About, "&Info über Quendal-Vode...", "&About Quendal-Vode...", "Zeigt Programmname und Version\nInfo", "Shows program name and version\nAbout"},
};
// clang-format on

const CommandText kAddressTemplate{0, "Adresse %1", "Address %1",
                                   "Adresse %1 auswählen\nAdresse %1",
                                   "Select address %1\nAddress %1"};

// The German text is chosen only for Language::German, and every other value gets the English one;
// the view is copied into an owned string, so callers keep no view into the table.
std::string pick(std::string_view german, std::string_view english, Language language) {
    return std::string(language == Language::German ? german : english);
}

// Builds an address command's text from one of kAddressTemplate's patterns. Precondition: id lies
// in Address0..Address15, which both callers check through isAddress first, because the digit
// table below has exactly sixteen characters.
std::string addressText(int id, std::string_view pattern) {
    // Maps offset 0..15 to one hex digit: id 32810 gives offset 10 and the digit 'A', which fills
    // the pattern's %1, so the English menu text reads Address A.
    const char digit[2] = {"0123456789ABCDEF"[id - cmd::Address0], '\0'};
    // The array ends in a NUL so the digit can be passed as a one-character C string.
    return formatText(pattern, {digit});
}

// True for the sixteen contiguous ids 32800 to 32815, both ends included; none of them has an
// entry in kCommands, so they are served from kAddressTemplate instead.
bool isAddress(int id) {
    return id >= cmd::Address0 && id <= cmd::Address15;
}

// Returns the whole stored prompt, status text and tool tip joined by a line break, for prompt()
// and toolTip() to split.
std::string fullPrompt(int id, Language language) {
    // Address ids are handled first because find() has no entry for them and would return null.
    if (isAddress(id))
        return addressText(id, language == Language::German ? kAddressTemplate.promptGerman
                                                            : kAddressTemplate.promptEnglish);
    const CommandText* text = CommandTable::find(id);
    // An id with no entry, such as Separator, a menu marker or an unknown value, yields an empty
    // string, which prompt() and toolTip() pass on as empty.
    return text ? pick(text->promptGerman, text->promptEnglish, language) : std::string();
}

} // namespace

// Exposes the whole table; its string views point at string literals, so they stay valid for the
// program's whole run.
std::span<const CommandText> CommandTable::commands() {
    return kCommands;
}

// Linear search over the table, returning a pointer into the static array that the caller must not
// free, or null when the id is absent, as for the address ids and every menu marker.
const CommandText* CommandTable::find(int id) {
    const auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                                 [id](const CommandText& c) { return c.id == id; });
    // The iterator is dereferenced only after the end check, so the end position is never read.
    return it == std::end(kCommands) ? nullptr : &*it;
}

const std::vector<MenuDefinition>& CommandTable::mainMenu() {
    using namespace menu;
    // Built once on the first call and kept for the program's run, so the returned reference stays
    // valid. Negative entries are markers, not commands: SendMenu, ReceiveMenu and DeleteMenu
    // expand through submenu(), while ControllerTypeMenu, AddressMenu and RecentFiles have no
    // definition there.
    static const std::vector<MenuDefinition> menus = {
        {"&Datei",
         "&File",
         {NewProgram, NewParameter, NewRegister, NewMotionCreator, Separator, FileOpen, FileSave,
          FileSaveAs, Separator, FilePrint, Separator, RecentFiles, Separator, Exit}},
        {"&Bearbeiten",
         "&Edit",
         {EditUndo, EditRedo, Separator, EditCut, EditCopy, EditPaste, Separator, EditSearch,
          EditFont, Separator, DeleteRow, InsertRow}},
        {"&Ansicht", "&View", {ViewToolBar, ViewAddressBar, ViewCommBar, ViewStatusBar}},
        {"Ü&bertragung",
         "&Transmission",
         {SendMenu, ReceiveMenu, DeleteMenu, Separator, AutorunProgram, Separator, FirmwareUpdate}},
        {"&Steuerung",
         "&Controller",
         {DirectMode, Operation, IoMonitor, StatusMonitor, PositionDisplay, CurrentSettings,
          Password, Separator, InterfaceParameters, ControllerTypeMenu, AddressMenu, Separator,
          SearchController, FirmwareInformation, Reset, Separator, Server}},
        {"&Programm",
         "&Program",
         {ProgramStart, ProgramPause, ProgramExit, ProgramSingleStep, Separator, RemoveBreakpoints,
          Variables}},
        {"&Fenster",
         "&Window",
         {WindowCascade, WindowTile, Separator, SaveWindowPositions, LoadWindowPositions}},
        {"S&prache", "&Language", {LanguageGerman, LanguageEnglish}},
        {"&Hilfe", "&Help", {Help, Separator, About}},
    };
    // The same vector is returned by every call; its order is the order of the top-level menus,
    // and each entries vector keeps its items in order with Separator between groups.
    return menus;
}

// Uses the same lookup order as fullPrompt: address ids take the menu pattern of the template and
// all other ids the table, and an id with no entry gives an empty caption.
std::string CommandTable::menuText(int id, Language language) {
    if (isAddress(id))
        return addressText(id, language == Language::German ? kAddressTemplate.menuGerman
                                                            : kAddressTemplate.menuEnglish);
    // Address ids never reach this lookup, because they returned above.
    const CommandText* text = find(id);
    return text ? pick(text->menuGerman, text->menuEnglish, language) : std::string();
}

std::string CommandTable::prompt(int id, Language language) {
    // An id with no entry gives an empty full prompt, so both the status text and the tool tip
    // derived from it are empty.
    const std::string full = fullPrompt(id, language);
    // Keeps what precedes the first break: "Creates a new program\nNew program" gives "Creates a
    // new program". When there is no break, find returns npos and substr(0, npos) keeps the whole
    // string.
    return full.substr(0, full.find('\n'));
}

std::string CommandTable::toolTip(int id, Language language) {
    const std::string full = fullPrompt(id, language);
    // The address prompt "Select address %1\nAddress %1", filled for address 3, splits here into
    // "Select address 3" and "Address 3".
    const std::size_t cut = full.find('\n');
    // A prompt without a break is returned whole, so the same text serves as both status text and
    // tool tip; otherwise everything after the first break is kept, later breaks included.
    return cut == std::string::npos ? full : full.substr(cut + 1);
}

std::string CommandTable::menuTitle(const MenuDefinition& menu, Language language) {
    // Works both for top-level menus from mainMenu() and for definitions returned by submenu().
    return pick(menu.titleGerman, menu.titleEnglish, language);
}

const MenuDefinition* CommandTable::submenu(int marker) {
    using namespace menu;
    // Definitions for the six Transmission markers, built once on the first call. Entries may
    // themselves be markers: SendMenu, for example, ends with CardSendMenu, so code that builds
    // menus must look each entry up in submenu() again until it reaches plain command ids.
    static const std::vector<std::pair<int, MenuDefinition>> submenus = {
        {SendMenu,
         {"&Senden", "&Send", {SendProgram, SendParameter, SendRegister, Separator, CardSendMenu}}},
        {ReceiveMenu,
         {"&Empfangen",
          "&Receive",
          {ReceiveProgram, ReceiveParameter, ReceiveRegister, Separator, CardReceiveMenu}}},
        {DeleteMenu,
         {"&Löschen", "&Delete", {DeleteProgram, DeleteRegister, Separator, CardDeleteMenu}}},
        {CardSendMenu,
         {"&NornCard", "&NornCard", {CardSendProgram, CardSendParameter, CardSendRegister}}},
        {CardReceiveMenu,
         {"&NornCard",
          "&NornCard",
          {CardReceiveProgram, CardReceiveParameter, CardReceiveRegister, Separator,
           CardDirectory}}},
        {CardDeleteMenu,
         {"&NornCard",
          "&NornCard",
          {CardDeleteProgram, CardDeleteParameter, CardDeleteRegister, Separator, CardFormat}}},
    };
    // Linear scan by marker; the pointer it returns refers into the static vector and stays valid
    // for the program's run.
    for (const auto& [id, definition] : submenus)
        if (id == marker)
            return &definition;
    // Reached for Separator, ControllerTypeMenu, AddressMenu, RecentFiles and every command id,
    // since none of them is a key above.
    return nullptr;
}

std::string CommandTable::submenuTitle(int marker, Language language) {
    // A defined sub menu decides through its own title pair: SendMenu gives "&Send" in English and
    // "&Senden" in German, with the ampersand kept as stored.
    if (const MenuDefinition* definition = submenu(marker))
        return menuTitle(*definition, language);
    // The controller-type and address markers have no definition, so their captions are fixed
    // here.
    if (marker == menu::ControllerTypeMenu)
        return pick("Steuerungs&typ", "Controller &type", language);
    if (marker == menu::AddressMenu)
        return pick("Steuerungs&adresse", "Controller &address", language);
    // Every value not matched above ends here, RecentFiles among them, so all such values get the
    // recent-files caption.
    return pick("Zuletzt geöffnete Dateien", "Recent files", language);
}

} // namespace quendal
