/*
 * Two desktop texts: the shown state of the Advanced toggle and the About text.
 */
#include "app/string_ids.h"
#include "app/string_table.h"

namespace quendal {

namespace {
// AboutText takes the version as %1, the build as %2 and the licence as %3, and it breaks lines
// with \n only.
constexpr StringEntry kEntries[] = {
    {sid::CaptionAdvancedShown, "<< Erweitert", "<< Advanced"},
    {sid::AboutText,
     "Quendal-Vode %1\nBuild %2\n\nProgrammieren und Bedienen von Schrittmotor-"
     "Positioniersteuerungen.\n\nLizenz: %3",
     "Quendal-Vode %1\nBuild %2\n\nProgramming and operating stepper-motor positioning "
     "controllers.\n\nLicence: %3"},
};
} // namespace

std::span<const StringEntry> desktopStrings() {
    return kEntries;
}

} // namespace quendal
