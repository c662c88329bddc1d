/*
 * Builds a firmware report by sending each query of a family-specific layout in order and
 * appending label, reply and line ending for each one.
 */
#include "link/firmware_information.h"

#include "link/control_bytes.h"
#include "link/controller_link.h"

#include <vector>

namespace quendal {

namespace {

struct ReportLine {
    const char* command;
    const char* label;
    const char* ending;
};

struct ReportLayout {
    const char* header;
    std::vector<ReportLine> lines;
};

// VKL, and any value outside the three enumerators, falls through to the VKL layout, which queries
// the system, both indexers and both loaders.
ReportLayout layoutFor(ControllerType type) {
    switch (type) {
    case ControllerType::QraWra:
        return {"Controllertype: QRA/WRA\r\n\n",
                {{"IVR", "System:\t\t", "\r\n"}, {"IVIR", "Indexer Type:\t", ""}}};
    case ControllerType::PrqAlpha:
        return {"Controllertype: PRQ-alpha / DYL - alpha\r\n\n", {{"IVR", "System:\t\t", "\r\n"}}};
    case ControllerType::Vkl:
        break;
    }
    return {"Controllertype: VKL\r\n\n",
            {{"IVR", "System:\t\t", "\r\n\n"},
             {"XVI", "Indexer X-Axis:\t", "\r\n"},
             {"YVI", "Indexer Y-Axis:\t", "\r\n\n"},
             {"XVL", "Loader X-Axis:\t", "\r\n"},
             {"YVL", "Loader Y-Axis:\t", ""}}};
}

} // namespace

// The report starts with the family header. For example, a QRA/WRA controller whose IVIR reply is
// empty ends with "Indexer Type:\tN/A" and no trailing line break.
std::optional<std::string> FirmwareInformation::collect(ControllerLink& link, bool* refused) {
    const ReportLayout layout = layoutFor(link.controllerType);
    std::string report = layout.header;
    if (refused)
        *refused = false;
    for (const ReportLine& line : layout.lines) {
        std::string reply;
        // The first failed transaction discards everything collected so far, including lines that
        // were already answered.
        if (!link.SendCommand(line.command, reply, true))
            return std::nullopt;
        // A NAK still counts as an answered query, so its line is kept; refused only records that
        // it happened.
        if (refused && link.lastStatus == static_cast<unsigned char>(ctl::NAK))
            *refused = true;
        // An indexer that reports nothing is shown as not available.
        if (reply.empty() && std::string_view(line.command) == "IVIR")
            reply = "N/A";
        report += line.label + reply + line.ending;
    }
    return report;
}

} // namespace quendal
