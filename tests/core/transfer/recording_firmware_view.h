/*
 * Test FirmwareView that draws nothing and keeps each call in public fields for tests to read: the
 * latest state and text per item, every counter text in order, the progress bound and position,
 * and the busy flag with a count of its changes.
 */
#pragma once

#include "transfer/firmware_view.h"

#include <map>
#include <string>
#include <vector>

namespace quendal::test {

// A firmware view that keeps what it was shown.
class RecordingFirmwareView : public FirmwareView {
public:
    std::map<FirmwareItem, FirmwareState> states;
    std::map<FirmwareItem, std::string> texts;
    std::vector<std::string> counterTexts;
    int progressUpper = -1;
    int progressPosition = 0;
    bool busy = false;
    int busyChanges = 0;

    void setState(FirmwareItem item, FirmwareState state) override { states[item] = state; }
    void setText(FirmwareItem item, const std::string& text) override { texts[item] = text; }
    void setCounterText(const std::string& text) override { counterTexts.push_back(text); }
    void progressShow(int upper) override { progressUpper = upper; }
    void progressSetPosition(int position) override { progressPosition = position; }
    void progressHide() override {}
    void setBusy(bool on) override {
        busy = on;
        ++busyChanges;
    }
    // Latest counter text, or an empty string if none has been set yet.
    std::string counter() const { return counterTexts.empty() ? "" : counterTexts.back(); }
};

} // namespace quendal::test
