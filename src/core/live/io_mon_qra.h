#pragma once

#include "live/lamp_rules.h"
#include "live/live_window_logic.h"

#include <array>
#include <string>
#include <vector>

namespace quendal {

// The QRA/WRA and PRQ-alpha I/O monitor without its widgets: sixteen
// outputs and thirty-two inputs of the chosen banks, and the limit switches
// of every axis.
class IoMonQra : public LiveWindowLogic {
public:
    enum Timer : int { Poll = 27 };
    static constexpr int kBanks = 4;
    static constexpr int kOutputsPerRow = 8;
    static constexpr int kInputsPerRow = 16;

    IoMonQra(ControllerLink& link, AppState& state, Operator& op);

    // "IAR" and "IVR"; on failure the window closes without a message of its own.
    bool open();
    bool pollOnce();

    bool bankEnabled(int bank) const;
    void chooseOutputBank(int bank);
    void chooseInputBank(int bank);
    int outputBank() const { return m_outputBank; }
    int inputBank() const { return m_inputBank; }
    int firstOutput() const { return 1 + 16 * m_outputBank; }
    int firstInput() const { return 1 + 32 * m_inputBank; }

    // Output lamp `j` (0 … 7) of row `r` (0, 1) clicked: switch it.
    void clickOutput(int r, int j);

    // Whether row r of the outputs (inputs) is read at all; an unread row is grey.
    bool outputRowRead(int r) const;
    bool inputRowRead(int r) const;
    Lamp outputLamp(int r, int j) const;
    Lamp inputLamp(int r, int i) const;
    // Limit-switch rows of "SUI": one per character from the third on, at most eight.
    int limitRows() const;
    std::pair<Lamp, Lamp> limitLamps(int axis) const;
    const std::string& axisText() const { return m_axisText; }
    const std::string& versionText() const { return m_version; }

    // The read commands of one row.
    std::string outputQuery(int r) const;
    std::string inputQuery(int r) const;

protected:
    void onTimer(int id) override;

private:
    int outputGroup() const { return 1 + 2 * m_outputBank; }
    int inputGroup() const { return 1 + 2 * m_inputBank; }
    bool isQra() const;

    std::array<std::string, 2> m_outputRows;
    std::array<std::string, 2> m_inputRows;
    std::string m_limits;
    std::string m_axisText;
    std::string m_version;
    int m_outputBank = 0;
    int m_inputBank = 0;
};

} // namespace quendal
