/*
 * Maps the address tool bar's sixteen choices onto the link's one-character address prefix, and
 * marks the application state changed on every choice.
 */
#include "link/bus_address.h"

#include "app/app_state.h"
#include "link/controller_link.h"

#include <cstring>

namespace quendal {

void BusAddress::select(int index) {
    // An out-of-range index, or the selected one again, clears both the selection and the prefix.
    if (index < 0 || index >= kCount || index == m_selected) {
        m_selected = -1;
        m_link.addressPrefix.clear();
    } else {
        m_selected = index;
        m_link.addressPrefix = std::string(1, kDigits[index]);
    }
    // Set on every call, clears included.
    m_state.addressChanged = true;
}

int BusAddress::checkedIndex() const {
    if (m_link.addressPrefix.size() != 1)
        return -1;
    const char* found = std::strchr(kDigits, m_link.addressPrefix[0]);
    // strchr also finds the terminating NUL, so a NUL prefix yields -1; lower-case digits are not
    // found either.
    return found && *found ? static_cast<int>(found - kDigits) : -1;
}

} // namespace quendal
