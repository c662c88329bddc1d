/*
 * Integer identifiers that menus, tool bars, status-bar prompts, CommandTable and
 * CommandAvailability use to name each command, in two groups: the program's own ids and framework
 * ids in a higher range.
 */
#pragma once

// Command identifiers shared by menus, tool bars and the status bar prompts.
namespace quendal::cmd {

// Values must stay distinct, because CommandTable::find returns the first table entry with an id
// and CommandAvailability uses these as case labels.
inline constexpr int NewProgram = 32771;
inline constexpr int NewParameter = 32773;
inline constexpr int NewRegister = 32774;
inline constexpr int NewMotionCreator = 32977;
inline constexpr int SendProgram = 32782;
inline constexpr int SendParameter = 32783;
inline constexpr int SendRegister = 32784;
inline constexpr int ReceiveProgram = 32786;
inline constexpr int ReceiveParameter = 32787;
inline constexpr int ReceiveRegister = 32788;
inline constexpr int DeleteRegister = 32857;
inline constexpr int DeleteProgram = 32856;
inline constexpr int AutorunProgram = 32912;
inline constexpr int FirmwareUpdate = 32909;
inline constexpr int IoMonitor = 32792;
inline constexpr int Operation = 32793;
inline constexpr int DirectMode = 32794;
inline constexpr int InterfaceParameters = 32795;
// isAddress tests the closed range Address0 to Address15, and addressText takes the digit at id
// minus Address0, so the sixteen ids must stay contiguous; address 3 is 32803.
inline constexpr int Address0 = 32800; // 32800 + n for address n
inline constexpr int Address15 = 32815;
// The three controller-type commands; CommandTable holds their fixed texts, and the
// ControllerTypeMenu marker stands for them in the Controller menu.
inline constexpr int TypeQraWra = 32817;
inline constexpr int TypeVkl = 32818;
inline constexpr int TypePrqAlpha = 32948;
// Run-control commands of the Program menu, listed there together with RemoveBreakpoints and
// Variables.
inline constexpr int ProgramStart = 32823;
inline constexpr int ProgramPause = 32824;
inline constexpr int ProgramExit = 32825;
inline constexpr int ProgramSingleStep = 32826;
inline constexpr int RemoveBreakpoints = 33020;
inline constexpr int CurrentSettings = 32851;
inline constexpr int SearchController = 32852;
inline constexpr int Variables = 32859;
inline constexpr int Reset = 32865;
inline constexpr int ViewAddressBar = 32868;
inline constexpr int ViewCommBar = 32869;
inline constexpr int Help = 32871;
inline constexpr int EditSearch = 32876;
inline constexpr int LanguageGerman = 32882;
inline constexpr int LanguageEnglish = 32883;
inline constexpr int EditFont = 32895;
inline constexpr int StatusMonitor = 32898;
inline constexpr int DeleteRow = 32932;
inline constexpr int Server = 32937;
inline constexpr int PositionDisplay = 32976;
inline constexpr int Password = 32978;
inline constexpr int FirmwareInformation = 33028;
inline constexpr int SaveWindowPositions = 33031;
inline constexpr int LoadWindowPositions = 33032;
inline constexpr int InsertRow = 33036;
inline constexpr int CardFirst = 32953; // NornCard commands: 32953-32955, 32960-32963, 32969-32972
// The eleven NornCard commands; CommandAvailability greys every one of them unless the controller
// type is PrqAlpha, and CommandTable spreads them over the three NornCard sub menus.
inline constexpr int CardSendProgram = 32953;
inline constexpr int CardSendParameter = 32954;
inline constexpr int CardSendRegister = 32955;
inline constexpr int CardReceiveProgram = 32960;
inline constexpr int CardReceiveParameter = 32961;
inline constexpr int CardReceiveRegister = 32962;
inline constexpr int CardDirectory = 32963;
inline constexpr int CardDeleteProgram = 32969;
inline constexpr int CardDeleteParameter = 32970;
inline constexpr int CardDeleteRegister = 32971;
inline constexpr int CardFormat = 32972;

// Standard framework commands.
inline constexpr int FileOpen = 57601;
// CommandTable has texts for most of these framework ids, but RecentFile1 and WindowArrange have
// no entry, so their menu text, prompt and tool tip come out empty.
inline constexpr int FileSave = 57603;
inline constexpr int FileSaveAs = 57604;
inline constexpr int FilePrint = 57607;
inline constexpr int RecentFile1 = 57616; // up to RecentFile1 + 5
inline constexpr int EditCopy = 57634;
inline constexpr int EditCut = 57635;
inline constexpr int EditPaste = 57637;
inline constexpr int EditUndo = 57643;
inline constexpr int EditRedo = 57644;
inline constexpr int WindowArrange = 57649;
inline constexpr int WindowCascade = 57650;
inline constexpr int WindowTile = 57651;
inline constexpr int About = 57664;
inline constexpr int Exit = 57665;
inline constexpr int ViewToolBar = 59392;
inline constexpr int ViewStatusBar = 59393;

// The search's cancel button in the status bar.
inline constexpr int SearchCancel = 1150;

} // namespace quendal::cmd
