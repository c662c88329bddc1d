#include "cli_firmware_view.h"

#include "../progress_line.h"
#include "app/firmware_string_ids.h"
#include "app/string_table.h"

#include <algorithm>

namespace quendal::cli {

namespace {

// The name an item's status text stands beside; the BIOS stages' texts name themselves.
std::string itemName(FirmwareItem item) {
    switch (item) {
    case FirmwareItem::Indexer1:
        return formatText(tr(sid::FirmwareIndexerName), {"1"});
    case FirmwareItem::Indexer2:
        return formatText(tr(sid::FirmwareIndexerName), {"2"});
    case FirmwareItem::System:
        return tr(sid::FirmwareSystemName);
    default:
        return {};
    }
}

} // namespace

void CliFirmwareView::endBar() {
    if (m_barShown)
        m_err << '\n';
    m_barShown = false;
}

void CliFirmwareView::setState(FirmwareItem, FirmwareState) {}

void CliFirmwareView::setText(FirmwareItem item, const std::string& text) {
    if (text.empty())
        return;
    const bool stageLabel = item != FirmwareItem::Indexer1 && item != FirmwareItem::Indexer2 &&
                            item != FirmwareItem::System;
    // A BIOS stage's bare label only resets the stage; its result follows.
    if (stageLabel && text.find(" - ") == std::string::npos)
        return;
    endBar();
    const std::string name = itemName(item);
    m_err << (name.empty() ? text : name + ": " + text) << std::endl;
}

void CliFirmwareView::setCounterText(const std::string& text) {
    // "Sent n of m blocks" is drawn as the bar; the closing counter text is said.
    if (text == tr(sid::FirmwareDownloadComplete) || text == tr(sid::FirmwareDownloadError)) {
        endBar();
        m_err << text << std::endl;
    }
}

void CliFirmwareView::progressShow(int upper) {
    m_upper = std::max(upper, 1);
    m_lastPercent = -1;
    m_start = std::chrono::steady_clock::now();
}

void CliFirmwareView::progressSetPosition(int position) {
    if (!m_draw)
        return;
    const int percent = std::clamp(position, 0, m_upper) * 100 / m_upper;
    if (percent == m_lastPercent)
        return;
    m_lastPercent = percent;
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    m_err << '\r' << progressLine(position, m_upper, elapsed, "blocks") << std::flush;
    m_barShown = true;
}

void CliFirmwareView::progressHide() {
    endBar();
}

} // namespace quendal::cli
