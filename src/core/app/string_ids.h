/*
 * Names the numeric ids of the program's resource strings, which code hands to tr() to get a text.
 * Each name stands for exactly its number, so two names with one value read the same text. The
 * constants are grouped by feature, not by value, and one feature often draws on several blocks:
 * the group headings tell what a text belongs to, the numbers tell where it sits. Texts of our own
 * lie at 20000 and above. The other headers use the 24600s, 26200s, 26300s and 26410s, so a new id
 * must avoid those too.
 */
#pragma once

// Numeric ids of the resource strings (see the strings_*.cpp tables).
namespace quendal::sid {

// Program editor.
inline constexpr int LineNumberHeader = 10000;
// Editor texts are split into three places: the column headers at 10000 to 10002, two messages at
// 10044 and 10057, and the search and replace labels at 10470 to 10473.
inline constexpr int ProgramHeader = 10001;
inline constexpr int CommentHeader = 10002;
inline constexpr int EndOfFileReached = 10044;
inline constexpr int LongLinesMarked = 10057;
inline constexpr int ReplaceButton = 10470;
inline constexpr int SearchLabel = 10471;
inline constexpr int ReplaceLabel = 10472;
inline constexpr int SearchButton = 10473;

// Register, parameter and controller-search texts sit between 10004 and 10057, sharing that range
// with the editor and transfer messages.
inline constexpr int InterfaceTimeout = 10004;
inline constexpr int ReceivingRegisters = 10012;
inline constexpr int SendingRegisters = 10013;
inline constexpr int AllRegistersTransmitted = 10014;
inline constexpr int AllRegistersReceived = 10015;
inline constexpr int ParameterHeader = 10016;
inline constexpr int RegisterValueHeader = 10017;
inline constexpr int AllParametersReceived = 10020;
inline constexpr int AllParametersTransmitted = 10021;
inline constexpr int SendingParameters = 10022;
inline constexpr int ReceivingParameters = 10023;
inline constexpr int SendingPrograms = 10026;
inline constexpr int ReceivingPrograms = 10027;
// The controller search texts take 10028 to 10033 in order.
inline constexpr int SearchingController = 10028;
inline constexpr int ControllerFoundOn = 10029;
inline constexpr int FoundWith = 10030;
inline constexpr int FoundBaudVersion = 10031;
inline constexpr int NoControllerFoundOn = 10032;
inline constexpr int NoControllerFoundEnd = 10033;
inline constexpr int AllRegistersDeleted = 10042;
inline constexpr int DeleteAllRegistersQuestion = 10043;
inline constexpr int ParameterFileNotOpened = 10046;
inline constexpr int ParameterCountQuestion = 10056;
// Ready lies far apart from every other id in these headers.
inline constexpr int Ready = 57345;

// Program transfer and program memory.
inline constexpr int InterfaceNotOpen = 10005;
inline constexpr int AllProgramsTransmitted = 10024;
inline constexpr int AllProgramsReceived = 10025;
inline constexpr int ProgramNotAvailable = 10034;
inline constexpr int ProgramExistsOverwrite = 10035;
inline constexpr int ProgramCantBeTransmitted = 10036;
inline constexpr int SelectedProgramsDeleted = 10039;
inline constexpr int ConfirmDeletePrograms = 10040;
inline constexpr int NoFreeMemory = 10045;
// The program transfer and memory dialog labels use 10400 to 10415. The card captions 10408,
// 10409, 10416 and 10417 sit inside the same run but are listed under the NornCard group.
inline constexpr int ProgramNameLabel = 10400;
inline constexpr int ProgramNameCaption = 10401;
inline constexpr int ReceiveProgramsCaption = 10410;
inline constexpr int ProgramsOnController = 10411;
inline constexpr int DeleteProgramsCaption = 10412;
inline constexpr int AutorunCaption = 10413;
inline constexpr int CurrentAutorunProgram = 10414;
inline constexpr int ProgramsOnCard = 10415;
inline constexpr int RegistersOnCard = 10418;
inline constexpr int ParameterSetsOnCard = 10419;
// ProgramWord and NotOnController, at 10552 and 10553, are the only ids of this header in the
// 10500s.
inline constexpr int ProgramWord = 10552;
inline constexpr int NotOnController = 10553;

// Program run control and the variable watch.
inline constexpr int ProgrammingErrorInLine = 10037;
// The watch-list headers and read modes take 10461 to 10466, next to the power stage words at
// 10457 and 10458.
inline constexpr int ProgrammingErrorCommand = 10038;
inline constexpr int VariableHeader = 10461;
inline constexpr int ValueHeader = 10462;
inline constexpr int StatusHeader = 10463;
inline constexpr int ReadVariables = 10464;
inline constexpr int ReadPeriodically = 10465;
inline constexpr int ReadAtBreakpoint = 10466;

// Texts of our own (no counterpart in the original resource tables).
inline constexpr int PortNotFound = 20001;
// Port and link errors count up from 20001 with one gap: 20016 to 20029 are free, and the two
// busy-link refusals use 20030 and 20031.
inline constexpr int PortNoPermission = 20002;
inline constexpr int PortBusy = 20003;
inline constexpr int PortNotSerial = 20004;
inline constexpr int PortOpenFailed = 20005;
inline constexpr int PortBadParameters = 20006;
inline constexpr int ConnectionLost = 20007;
inline constexpr int ReplyTooLong = 20008;
inline constexpr int WriteFailed = 20009;
inline constexpr int ProgramsNotResent = 20010;
inline constexpr int RecoveredProgramsSaved = 20011;
inline constexpr int ProgramsKeptNothingDeleted = 20012;
inline constexpr int RecoveredProgramsNotSaved = 20013;
inline constexpr int RecoveredProgramsFolder = 20014;
inline constexpr int ProgramArrivedIncomplete = 20015;
inline constexpr int PortSwitchWhileBusy = 20030;
inline constexpr int CommandNotSentWhileBusy = 20031;

// Application shell, live windows and the interface sheet.
inline constexpr int SendToController = 10010;
inline constexpr int ReceiveFromController = 10011;
// These title ids are the captions that LiveWindowKinds hands to tr; no constant here takes 10105.
inline constexpr int TitleIoMonitorVkl = 10100;
inline constexpr int TitleDirectMode = 10101;
inline constexpr int TitleOperation = 10102;
inline constexpr int TitleIoMonitorQra = 10103;
inline constexpr int TitleStatusMonitor = 10104;
inline constexpr int TitleShowPosition = 10106;
inline constexpr int CaptionActiveCom = 10420;
inline constexpr int CaptionBaudChecksum = 10421;
inline constexpr int CaptionTransmissionFormat = 10422;
inline constexpr int CaptionDataBits = 10423;
inline constexpr int CaptionParity = 10424;
inline constexpr int CaptionStopBits = 10425;
inline constexpr int CaptionUpdateInterval = 10426;
inline constexpr int CaptionIoMonOperation = 10427;
inline constexpr int CaptionChangeControllerBaud = 10428;
inline constexpr int CaptionCurrentSetting = 10429;
// power_string_ids.h points at 10430 to explain why its stop current label took 26300 instead.
inline constexpr int CaptionAdvanced = 10430;
inline constexpr int ChecksumOff = 10446;
inline constexpr int ChecksumOn = 10447;
// 10448 is also PowerStageAxisTitleBase in power_string_ids.h, so tr gives one text for both
// names; the axis page tabs add the axis number to it.
inline constexpr int InterfaceParametersTitle = 10448;
inline constexpr int DcbNotValid = 20101;
inline constexpr int ConnectionFailed = 20102;
inline constexpr int NoDocumentType = 20103;
inline constexpr int HelpMissing = 20104;

// Parameter and register documents and transfers.
inline constexpr int FileNotReadable = 24100;
// Parameter and register document errors run from 24100 to 24106, with the texts for adding and
// removing a set at 24110 and 24111.
inline constexpr int NoParameterDescriptions = 24101;
inline constexpr int DescriptionBlockTooLong = 24102;
inline constexpr int TooFewParameterValues = 24103;
inline constexpr int NoAxesReported = 24104;
inline constexpr int ValuesRefused = 24105;
inline constexpr int ReadRefused = 24106;
inline constexpr int AddParameterSet = 24110;
inline constexpr int RemoveParameterSet = 24111;

// NornCard operations.
inline constexpr int CardProgramExistsOverwrite = 10048;
// Card questions and results are 10048 to 10055, the card list captions are 10408, 10409, 10416
// and 10417, and the format wait texts are 10640 and 10641.
inline constexpr int CardSetExistsOverwrite = 10049;
inline constexpr int ConfirmDeleteCardParameters = 10050;
inline constexpr int ConfirmDeleteCardRegisters = 10051;
inline constexpr int SelectedParametersDeleted = 10052;
inline constexpr int ConfirmFormatCard = 10053;
inline constexpr int CardFormatted = 10054;
inline constexpr int CardFormatFailed = 10055;
inline constexpr int DeleteRegisterCaption = 10408;
inline constexpr int DeleteParameterCaption = 10409;
inline constexpr int ReceiveRegistersCaption = 10416;
inline constexpr int ReceiveParametersCaption = 10417;
inline constexpr int CardFormatWaitText = 10640;
inline constexpr int CardFormatCaption = 10641;
// Texts of our own for the NornCard.
inline constexpr int CardBackupNotRestored = 20171;
// Card texts of our own come in two blocks, 20171 to 20178 and 26400 to 26405; the next block, at
// 26410, belongs to string_ids_net.h.
inline constexpr int CardBackupSaved = 20172;
inline constexpr int CardBackupNotSaved = 20173;
inline constexpr int CardBackupPrograms = 20174;
inline constexpr int CardBackupParameters = 20175;
inline constexpr int CardBackupRegisters = 20176;
inline constexpr int CardRefused = 20177;
inline constexpr int CardBackupFolder = 20178;
inline constexpr int CardDirectoryCaption = 26400;
inline constexpr int CardDirectoryLabel = 26401;
inline constexpr int CardDirectoryCounts = 26402;
inline constexpr int CardKindProgram = 26403;
inline constexpr int CardKindParameter = 26404;
inline constexpr int CardKindRegister = 26405;

// Documents and editors (texts of our own).
inline constexpr int SaveChangesQuestion = 23100;
// Save and open results take 23100 to 23102; the menu entries and the search title start at 23110.
inline constexpr int SaveFailed = 23101;
inline constexpr int OpenFailed = 23102;
inline constexpr int MenuEdit = 23110;
inline constexpr int MenuView = 23111;
inline constexpr int MenuUndo = 23112;
inline constexpr int MenuRedo = 23113;
inline constexpr int MenuSearch = 23114;
inline constexpr int MenuFont = 23115;
inline constexpr int MenuDeleteRow = 23116;
inline constexpr int MenuInsertRow = 23117;
inline constexpr int MenuSelectAll = 23118;
inline constexpr int MenuCut = 23119;
inline constexpr int MenuCopy = 23120;
inline constexpr int MenuPaste = 23121;
inline constexpr int MenuPrint = 23122;
inline constexpr int MenuPrintPreview = 23123;
inline constexpr int MenuExportPdf = 23124;
inline constexpr int SearchDialogTitle = 23125;

// Desktop program: the expanded interface page, the about box.
inline constexpr int CaptionAdvancedShown = 26001;
inline constexpr int AboutText = 26010;
// Refusals and local errors found when checking transfers under faults (texts of our own).
inline constexpr int ProgramLinesTooLong = 26100;
// These refusals take 26100 to 26109 in order, below the firmware block that starts at 26200.
inline constexpr int DirectoryEntryNotUnderstood = 26101;
inline constexpr int DirectoryEntryRepeated = 26102;
inline constexpr int DirectoryTooLong = 26103;
inline constexpr int PowerStageErrorStopped = 26104;
inline constexpr int ProgramLongerThanAnnounced = 26105;
inline constexpr int FileHoldsNoValues = 26106;
inline constexpr int FileLineNotAValue = 26107;
inline constexpr int ControllerWantsChecksum = 26108;
// PortOpenedAgain, at 26109, is the last id of this block; 26110 to 26199 are not taken by any of
// these headers.
inline constexpr int PortOpenedAgain = 26109;

} // namespace quendal::sid
