#pragma once

// Numeric ids of the resource strings (see the strings_*.cpp tables).
namespace quendal::sid {

inline constexpr int InterfaceTimeout = 10004;
inline constexpr int LiveWindowNeedsLink = 10005;
inline constexpr int SendingPrograms = 10026;
inline constexpr int ReceivingPrograms = 10027;
inline constexpr int SearchingController = 10028;
inline constexpr int ControllerFoundOn = 10029;
inline constexpr int FoundWith = 10030;
inline constexpr int FoundBaudVersion = 10031;
inline constexpr int NoControllerFoundOn = 10032;
inline constexpr int NoControllerFoundEnd = 10033;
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

} // namespace quendal::sid
