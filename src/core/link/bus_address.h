#pragma once

#include <string>

namespace quendal {

class ControllerLink;
struct AppState;

// The sixteen bus addresses "0" to "F" of the address tool bar. Choosing the
// selected address again deselects it, so frames go out without an address.
class BusAddress {
public:
    static constexpr int kCount = 16;
    static constexpr const char* kDigits = "0123456789ABCDEF";

    BusAddress(ControllerLink& link, AppState& state) : m_link(link), m_state(state) {}

    // Button/menu command for address n; -1 clears the selection.
    void select(int index);
    void clear() { select(-1); }

    // Index whose button shows its selected image, -1 when none.
    int selectedIndex() const { return m_selected; }
    // The menu item carrying the check mark: the address prefix read as a hex digit.
    int checkedIndex() const;

private:
    ControllerLink& m_link;
    AppState& m_state;
    int m_selected = -1;
};

} // namespace quendal
