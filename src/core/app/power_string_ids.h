#pragma once

// Numeric ids of the texts of the power stage settings and the password
// dialog (see strings_power.cpp).
namespace quendal::sid {

// Power stage settings.
inline constexpr int CurrentLabelRun = 10431;
inline constexpr int CurrentLabelBoost = 10432;
inline constexpr int ResolutionAndDelayGroup = 10433;
inline constexpr int StepResolutionLabel = 10434;
inline constexpr int DelayTimeLabel = 10435;
inline constexpr int PowerStageSheetTitle = 10437;
inline constexpr int StepWord = 10457;
inline constexpr int PowerStagePageTitle = 10458;
// The page tab of axis m is 10448 + m ("Axis X" … "Axis 8", LimitAxisX onwards).
inline constexpr int PowerStageAxisTitleBase = 10448;

// Password dialog.
inline constexpr int ChangePasswordButton = 10700;
inline constexpr int ProgramReadWrite = 10701;
inline constexpr int ParameterReadWrite = 10702;
inline constexpr int RegisterReadWrite = 10703;
inline constexpr int SetPermissionButton = 10704;
inline constexpr int DeletePasswordButton = 10705;
inline constexpr int SendPasswordButton = 10706;
inline constexpr int EnableControllerGroup = 10707;
inline constexpr int PasswordLabel = 10708;
inline constexpr int PermissionStatusGroup = 10709;
inline constexpr int ControllerEnabledLabel = 10710;
inline constexpr int ChangePasswordGroup = 10711;
inline constexpr int NewPasswordLabel = 10712;
inline constexpr int RepeatPasswordLabel = 10713;
inline constexpr int WrongPassword = 10714;
inline constexpr int PasswordsDiffer = 10715;
inline constexpr int PasswordNotChanged = 10716;
inline constexpr int PasswordDialogTitle = 10717;

// Texts of our own.
inline constexpr int CurrentLabelStop = 26300; // 10430 is the serial page's "Advanced >>"
inline constexpr int PasswordNotImplemented = 26301;
inline constexpr int PowerValueNotNumber = 26302;
inline constexpr int PowerValueRefused = 26303;
inline constexpr int PasswordNotDeleted = 26304;
inline constexpr int PermissionNotSet = 26305;
inline constexpr int PasswordEmpty = 26306;
inline constexpr int PasswordCharacters = 26307;
inline constexpr int PasswordStateNotUnderstood = 26308;
inline constexpr int PowerStageNoAxes = 26309;
inline constexpr int PowerValueOutOfRange = 26310;

} // namespace quendal::sid
