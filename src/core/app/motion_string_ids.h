#pragma once

// String ids of the motion creator and the position display.
namespace quendal::sid {
inline constexpr int MotionOneAxisOnly = 10650;
inline constexpr int MotionGenerate = 10651;
inline constexpr int MotionDelete = 10652;
inline constexpr int MotionDivX = 10653;
inline constexpr int MotionDivY = 10654;
inline constexpr int MotionSet = 10655;
inline constexpr int MotionClose = 10656;
inline constexpr int MotionCentreView = 10657;
inline constexpr int PositionClearView = 10664;
inline constexpr int MotionArcCwTitle = 10670;
inline constexpr int MotionArcCcwTitle = 10671;
inline constexpr int MotionLineTitle = 10672;

} // namespace quendal::sid
