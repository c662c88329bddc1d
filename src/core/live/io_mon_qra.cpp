/*
 * Monitors the inputs, outputs and limit switches of the controller. open() reads the axis count
 * and the "IVR" reply, then starts the Poll timer. Each tick pollOnce() reads two output rows and
 * two input rows of the chosen banks and the "SUI" limit string; the lamps are computed from these
 * stored strings. QraWra asks for whole groups ("AG…R", "EG…R"), while the other types list the
 * numbers of the channels they want. A click on an output toggles the stored bit and writes it
 * back in the controller's own format.
 */
#include "live/io_mon_qra.h"

#include "app/app_state.h"
#include "link/controller_link.h"

#include <cstdio>

namespace quendal {

namespace {

// "%02d" of each number from `first` on.
std::string numbers(int first, int count) {
    // Two digits at least for each number: first 9 with count 3 gives "091011".
    std::string text;
    char part[16];
    for (int i = 0; i < count; ++i) {
        std::snprintf(part, sizeof part, "%02d", first + i);
        text += part;
    }
    return text;
}

} // namespace

IoMonQra::IoMonQra(ControllerLink& link, AppState& state, Operator& op)
    : LiveWindowLogic(link, state, op) {}

bool IoMonQra::isQra() const {
    return m_link.controllerType == ControllerType::QraWra;
}

bool IoMonQra::open() {
    // Failing either read closes the window.
    if (!readAxisCount(&m_axisText) || !send("IVR", m_version, true)) {
        requestClose();
        return false;
    }
    m_timers.start(Poll, m_link.intervalMs);
    return true;
}

bool IoMonQra::bankEnabled(int bank) const {
    if (bank < 0 || bank >= kBanks)
        return false;
    // On QraWra bank b needs more than 2·b axes, so bank 1 needs three; other types enable every
    // bank.
    return !isQra() || bank == 0 || m_axisCount > 2 * bank;
}

void IoMonQra::chooseOutputBank(int bank) {
    if (bankEnabled(bank) && bank != m_outputBank) {
        m_outputBank = bank;
        // Emptied so the lamps of the previous bank do not show under the new one.
        m_outputRows = {};
    }
}

void IoMonQra::chooseInputBank(int bank) {
    if (bankEnabled(bank) && bank != m_inputBank) {
        m_inputBank = bank;
        m_inputRows = {};
    }
}

bool IoMonQra::outputRowRead(int r) const {
    // Row 0 is always read; on QraWra row 1 only while outputGroup() is below the axis count.
    return r == 0 || !isQra() || outputGroup() < m_axisCount;
}

bool IoMonQra::inputRowRead(int r) const {
    return r == 0 || !isQra() || inputGroup() < m_axisCount;
}

std::string IoMonQra::outputQuery(int r) const {
    // The row adds one to the group: with outputGroup() 3, row 1 asks "AG4R".
    if (isQra())
        return "AG" + std::to_string(outputGroup() + r) + "R";
    // Row 1 continues kOutputsPerRow numbers after row 0.
    return "AR" + numbers(firstOutput() + kOutputsPerRow * r, kOutputsPerRow);
}

std::string IoMonQra::inputQuery(int r) const {
    if (isQra())
        return "EG" + std::to_string(inputGroup() + r) + "R";
    return "ER" + numbers(firstInput() + kInputsPerRow * r, kInputsPerRow);
}

void IoMonQra::onTimer(int id) {
    if (id != Poll)
        return;
    // The timer keeps its cadence while the polls succeed.
    if (pollOnce())
        followInterval(Poll);
    else
        m_timers.stop(Poll);
}

bool IoMonQra::pollOnce() {
    for (int r = 0; r < 2; ++r) {
        // An unread row is emptied, so its lamps show the empty state rather than old bits.
        if (!outputRowRead(r))
            m_outputRows[r].clear();
        else if (!read(outputQuery(r), m_outputRows[r], true)) {
            requestClose();
            return false;
        }
    }
    for (int r = 0; r < 2; ++r) {
        if (!inputRowRead(r))
            m_inputRows[r].clear();
        else if (!read(inputQuery(r), m_inputRows[r], true)) {
            requestClose();
            return false;
        }
    }
    // A failed row read closes the window, but a failed limit read only marks the data stale and
    // stops polling.
    if (!read("SUI", m_limits, true)) {
        markStale();
        return false;
    }
    pollAnswered();
    return true;
}

Lamp IoMonQra::outputLamp(int r, int j) const {
    return LampRules::bit(m_outputRows[r], j, Lamp::Yellow);
}

Lamp IoMonQra::inputLamp(int r, int i) const {
    return LampRules::bit(m_inputRows[r], i, Lamp::Green);
}

int IoMonQra::limitRows() const {
    // The first two characters are skipped and each further one is an axis: six characters give
    // four rows, at most kMaxAxes.
    const int rows = static_cast<int>(m_limits.size()) - 2;
    return rows < 0 ? 0 : (rows > kMaxAxes ? kMaxAxes : rows);
}

std::pair<Lamp, Lamp> IoMonQra::limitLamps(int axis) const {
    if (axis < 0 || axis >= limitRows())
        return {Lamp::Grey, Lamp::Grey};
    return LampRules::limitSwitch(m_limits[static_cast<std::size_t>(axis) + 2]);
}

void IoMonQra::clickOutput(int r, int j) {
    if (r < 0 || r > 1 || j < 0 || j >= kOutputsPerRow || !outputRowRead(r))
        return;
    std::string& row = m_outputRows[r];
    // A row shorter than the lamp: the missing outputs count as off, so the
    // clicked one keeps its place in the group.
    if (row.size() <= static_cast<std::size_t>(j))
        row.resize(static_cast<std::size_t>(j) + 1, '0');
    // Toggled in the stored row first, so the lamp shows the new state until the next poll
    // overwrites it.
    row[j] = row[j] == '1' ? '0' : '1';
    const int group = outputGroup() + r;
    switch (m_link.controllerType) {
    case ControllerType::QraWra:
        send("AG" + std::to_string(group) + "S" + row, true);
        break;
    case ControllerType::PrqAlpha: {
        char number[16];
        // One output by its overall number: group 2, lamp 3 gives (2 − 1)·8 + 3 + 1 = 12, sent as
        // "A12" followed by the new bit.
        std::snprintf(number, sizeof number, "%02d", (group - 1) * 8 + j + 1);
        send(std::string("A") + number + row[j], true);
        break;
    }
    case ControllerType::Vkl:
        // On Vkl the stored bit flips but nothing is sent.
        break;
    }
}

} // namespace quendal
