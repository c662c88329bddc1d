#pragma once

#include "transfer/firmware_view.h"

#include <chrono>
#include <ostream>
#include <string>

namespace quendal::cli {

// The firmware procedures on the command line: each state change as a line
// on stderr ("Indexer 1: deleted", "Urloader - Ok"), the block counter as a
// progress bar when stderr is a terminal.
class CliFirmwareView final : public FirmwareView {
public:
    CliFirmwareView(std::ostream& err, bool drawProgress) : m_err(err), m_draw(drawProgress) {}

    void setState(FirmwareItem item, FirmwareState state) override;
    void setText(FirmwareItem item, const std::string& text) override;
    void setCounterText(const std::string& text) override;
    void progressShow(int upper) override;
    void progressSetPosition(int position) override;
    void progressHide() override;
    void setBusy(bool) override {}

private:
    void endBar();

    std::ostream& m_err;
    bool m_draw;
    bool m_barShown = false;
    int m_upper = 0;
    int m_lastPercent = -1;
    std::chrono::steady_clock::time_point m_start;
};

} // namespace quendal::cli
