/*
 * Names the numeric text ids used by the operation window, both I/O monitors and the status
 * monitor, each window in its own block. Some ids start a consecutive run that is indexed by
 * adding a bit, axis or bank number. The ids from 25300 up are kept apart from the
 * controller-window ranges.
 */
#pragma once

// Numeric ids of the texts of the operation window, the I/O monitors and the
// status monitor (see strings_live.cpp).
namespace quendal::sid {

// Operation window.
inline constexpr int OperationGroup = 10300;
inline constexpr int ReferenceGroup = 10301;
inline constexpr int GoGroup = 10302;
inline constexpr int CounterGroup = 10303;
inline constexpr int FrequencyGroup = 10304;
inline constexpr int Axis1Plus = 10305;
inline constexpr int Axis1Minus = 10306;
inline constexpr int Axis2Plus = 10307;
inline constexpr int Axis2Minus = 10308;
inline constexpr int Axis1RefMinus = 10309;
inline constexpr int Axis1RefPlus = 10310;
inline constexpr int Axis2RefMinus = 10311;
inline constexpr int Axis2RefPlus = 10312;
inline constexpr int Relative = 10313;
inline constexpr int Absolute = 10314;
inline constexpr int Axis1Label = 10315;
inline constexpr int Axis2Label = 10316;
inline constexpr int StartButton = 10317;
inline constexpr int StopButton = 10318;
inline constexpr int DataNotRead = 10319;
inline constexpr int AxisWord = 10320;
inline constexpr int ExistingAxes = 10321;

// VKL I/O monitor; 10209 … 10216 are also the general status labels of types 1 and 2.
inline constexpr int InputStatusGroup = 10200;
inline constexpr int OutputStatusGroup = 10201;
inline constexpr int DeviceStatusGroup = 10203;
inline constexpr int InitiatorStatusGroup = 10204;
inline constexpr int EncoderGroup = 10205;
inline constexpr int AdGroup = 10206;
inline constexpr int InputWord = 10207;
inline constexpr int OutputWord = 10208;
// The label of general status bit k is GeneralStatusBit0 + k; the eight ids end just before XAxis.
inline constexpr int GeneralStatusBit0 = 10209;
inline constexpr int XAxis = 10217;
inline constexpr int YAxis = 10218;
inline constexpr int XCounter = 10219;
inline constexpr int YCounter = 10220;
inline constexpr int Channel1 = 10221;
inline constexpr int Channel2 = 10222;
inline constexpr int Increments = 10223;
inline constexpr int Volt = 10224;

// QRA/WRA and PRQ-alpha I/O monitor.
inline constexpr int LimitAxisX = 10449; // … 10456 "Axis 8"
inline constexpr int OutputLetter = 10500;
inline constexpr int InputLetter = 10501;
inline constexpr int QraOutputStatus = 10524; // … 10530
// One id for each of the four banks (kBanks), 1 … 4; InputBank1 continues directly after them.
inline constexpr int OutputBank1 = 10531;     // … 10534
inline constexpr int InputBank1 = 10535;      // … 10538

// Status monitor.
inline constexpr int AutorunQuestionStart = 10550;
inline constexpr int AutorunQuestionEnd = 10551;
// Ten ids, one per extended status bit (kExtendedStatusBits), bit k at ExtendedBit0 + k.
inline constexpr int ExtendedBit0 = 10554;   // … 10563
// Eight ids, matching kGeneralStatusBits.
inline constexpr int QraGeneralBit0 = 10564; // … 10571
inline constexpr int StatusExtendedGroup = 10572;
inline constexpr int GeneralStatusGroup = 10573;
inline constexpr int AutorunGroup = 10574;
inline constexpr int SetButton = 10575;
inline constexpr int AxisHeader = 10576;

// Texts of our own.
inline constexpr int AxesLimited = 25300;
inline constexpr int StaleNoAnswer = 25301;
inline constexpr int StaleConnectionLost = 25302;
inline constexpr int StaleNotConnected = 25303;
inline constexpr int MoveTextRefused = 25304;
inline constexpr int ResetButton = 25305;
inline constexpr int TemperatureGroup = 25306;
inline constexpr int AxisXColon = 25307;
inline constexpr int AxisYColon = 25308;
inline constexpr int IoMonitorPrqCaption = 25309;
// Set apart from the run of stale texts above it.
inline constexpr int StaleRefused = 25320;

} // namespace quendal::sid
