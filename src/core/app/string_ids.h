#pragma once

// Numeric ids of the resource strings (see the strings_*.cpp tables).
namespace quendal::sid {

// Program editor.
inline constexpr int LineNumberHeader = 10000;
inline constexpr int ProgramHeader = 10001;
inline constexpr int CommentHeader = 10002;
inline constexpr int EndOfFileReached = 10044;
inline constexpr int LongLinesMarked = 10057;
inline constexpr int ReplaceButton = 10470;
inline constexpr int SearchLabel = 10471;
inline constexpr int ReplaceLabel = 10472;
inline constexpr int SearchButton = 10473;

inline constexpr int InterfaceTimeout = 10004;
inline constexpr int LiveWindowNeedsLink = 10005;
inline constexpr int InterfaceNotOpen = 10005;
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
inline constexpr int Ready = 57345;

// Texts of our own (no counterpart in the original resource tables).
inline constexpr int PortNotFound = 20001;
inline constexpr int PortNoPermission = 20002;
inline constexpr int PortBusy = 20003;
inline constexpr int PortNotSerial = 20004;
inline constexpr int PortOpenFailed = 20005;
inline constexpr int PortBadParameters = 20006;
inline constexpr int ConnectionLost = 20007;
inline constexpr int ReplyTooLong = 20008;
inline constexpr int WriteFailed = 20009;

// Parameter and register documents and transfers.
inline constexpr int FileNotReadable = 20100;
inline constexpr int NoParameterDescriptions = 20101;
inline constexpr int DescriptionBlockTooLong = 20102;
inline constexpr int TooFewParameterValues = 20103;
inline constexpr int NoAxesReported = 20104;
inline constexpr int FileNotWritten = 20105;

// Documents and editors (texts of our own).
inline constexpr int SaveChangesQuestion = 23100;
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

} // namespace quendal::sid
