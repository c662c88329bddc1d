/*
 * Names the resource-string ids of the motion creator dialog and the position display.
 */
#pragma once

// String ids of the motion creator and the position display.
namespace quendal::sid {
// Ids 10650 to 10657 run without gaps; PositionClearView stands alone at 10664.
inline constexpr int MotionOneAxisOnly = 10650;
inline constexpr int MotionGenerate = 10651;
inline constexpr int MotionDelete = 10652;
inline constexpr int MotionDivX = 10653;
inline constexpr int MotionDivY = 10654;
inline constexpr int MotionSet = 10655;
inline constexpr int MotionClose = 10656;
inline constexpr int MotionCentreView = 10657;
inline constexpr int PositionClearView = 10664;
// The arc and line titles and their field labels take 10670 to 10678, clear of the card texts at
// 10640 and the Ethernet texts at 10630.
inline constexpr int MotionArcCwTitle = 10670;
inline constexpr int MotionArcCcwTitle = 10671;
inline constexpr int MotionLineTitle = 10672;
inline constexpr int MotionRadius = 10673;
inline constexpr int MotionStartAngle = 10674;
inline constexpr int MotionSector = 10675;
inline constexpr int MotionStart = 10676;
inline constexpr int MotionEnd = 10677;
inline constexpr int MotionCentreXY = 10678;

} // namespace quendal::sid
