/*
 * Gives the German and English texts of the motion dialogs: button captions, axis divider labels
 * and the arc and line parameter fields, with ids drawn from two id headers.
 */
#include "app/motion_string_ids.h"
#include "app/string_ids.h"
#include "app/string_table.h"

namespace quendal {

namespace {
// \r\n inside a button caption puts its second word on a new line, and the leading spaces of the
// English divider labels are part of the text.
constexpr StringEntry kEntries[] = {
    // The same German text in both languages, as the controller family's tools have it.
    {sid::MotionOneAxisOnly,
     "Diese Funktion ist nur für Steuerungen mit mehr als einer Achse verfügbar!",
     "Diese Funktion ist nur für Steuerungen mit mehr als einer Achse verfügbar!"},
    {sid::MotionGenerate, "Quendal Code\r\nerstellen", "Generate\r\nQuendal"},
    {sid::MotionDelete, "Löschen", "Delete"},
    {sid::MotionDivX, "Teiler X:", "   Div X:"},
    {sid::MotionDivY, "Teiler Y:", "   Div Y:"},
    {sid::MotionSet, "Setzen", "Set"},
    {sid::MotionClose, "Schließen", "Close"},
    {sid::MotionCentreView, "Ansicht\r\nzentrieren", "Center\r\nView"},
    {sid::PositionClearView, "Ansicht\r\nlöschen", "Clear\r\nView"},
    {sid::MotionArcCwTitle, "Parameter Kreis CW", "Circle Parameters CW"},
    {sid::MotionArcCcwTitle, "Parameter Kreis CCW", "Circle Parameters CCW"},
    {sid::MotionLineTitle, "Parameter Linie", "Curve Parameters"},
    {sid::MotionRadius, "Radius:", "Radius:"},
    {sid::MotionStartAngle, "Startpunkt in °:", "Starting point in °:"},
    {sid::MotionSector, "Sektor in °:", "Sector in °:"},
    {sid::MotionStart, "Start", "Start"},
    {sid::MotionEnd, "Ende", "End"},
    {sid::MotionCentreXY, "Mitte X - Y:", "Center X - Y:"},
};
} // namespace

// Motion texts are added last, so they replace any earlier entry with the same id.
std::span<const StringEntry> motionStrings() {
    return kEntries;
}

} // namespace quendal
