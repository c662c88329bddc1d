#pragma once

#include "live/password_state.h"

#include <string>
#include <string_view>

namespace quendal {

class ControllerLink;

// The controller password and permissions: reads the permission state
// ("PWR"), sends the password ("PA"), changes ("PS") or deletes it ("PS "),
// and sets which areas are protected ("PWS"). Failures are told to the
// operator here; the caller only looks at the outcome.
//
// The password passes through as an argument and is kept nowhere: not in
// this object, not in a log.
class Passwort {
public:
    enum class Outcome {
        Done,
        Refused,    // the controller answered NAK (the operator was told)
        Invalid,    // nothing was sent: the entry was not acceptable (told)
        LinkFailed, // the link failed or the reply made no sense
    };

    static constexpr std::size_t kMaxLength = 8;

    explicit Passwort(ControllerLink& link) : m_link(link) {}

    // "PWR". Refused: "Passwort Funktion nicht implementiert, Abbruch!".
    Outcome readState();
    // "PA" + password, then the state again. Refused: "Wrong Password!".
    Outcome enter(std::string_view password);
    // "PS" + the new password when it equals its repetition.
    Outcome change(std::string_view password, std::string_view repetition);
    // "PS " (an empty password), then the state again.
    Outcome remove();
    // "PWS" + bits, then the state again, so what is shown is what the
    // controller took.
    Outcome setProtection(int bits);

    const PasswordState& state() const { return m_state; }
    // The change and permission controls are usable while the controller is enabled.
    bool controlsEnabled() const { return m_state.enabled; }

    // Up to 8 printable characters without blanks: what fits into a command frame.
    static bool acceptable(std::string_view password);
    // Whether a command text carries a password ("PA…", "PS…"): such texts
    // stay out of histories and logs.
    static bool carriesSecret(std::string_view command);

private:
    // Sends and sorts the result: Done on ACK, else Refused with `refusedId`
    // shown (none when 0), or LinkFailed.
    Outcome send(const std::string& command, int refusedId, std::string* reply = nullptr);
    Outcome checked(std::string_view password);

    ControllerLink& m_link;
    PasswordState m_state;
};

} // namespace quendal
