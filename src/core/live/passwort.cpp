/*
 * Wraps the controller's password commands. Every public call goes through send, which runs one
 * command on the link, tells the operator about a refusal with a chosen string, and sorts the
 * result into an Outcome. Password entries are first checked locally by checked, so nothing is
 * sent for an unacceptable one. enter, remove and setProtection read the permission state back
 * with readState after their command, so m_state follows the controller; change does not reread
 * it.
 */
#include "live/passwort.h"

#include "app/operator.h"
#include "app/power_string_ids.h"
#include "app/string_table.h"
#include "link/control_bytes.h"
#include "link/controller_link.h"

#include <cctype>

namespace quendal {

// A false return from SendCommand is a failed transaction and gets no message here. Any status
// other than ACK counts as refused, not just NAK. The reply text is handed out only on Done, so a
// refused or failed call leaves *reply untouched.
Passwort::Outcome Passwort::send(const std::string& command, int refusedId, std::string* reply) {
    std::string text;
    if (!m_link.SendCommand(command, text, true))
        return Outcome::LinkFailed;
    if (m_link.lastStatus != static_cast<unsigned char>(ctl::ACK)) {
        if (refusedId != 0)
            m_link.op().message(tr(refusedId), MessageIcon::Error);
        return Outcome::Refused;
    }
    if (reply)
        *reply = std::move(text);
    return Outcome::Done;
}

Passwort::Outcome Passwort::readState() {
    std::string reply;
    const Outcome sent = send("PWR", sid::PasswordNotImplemented, &reply);
    if (sent != Outcome::Done)
        return sent;
    // An unparsable state reply is reported as LinkFailed, and m_state keeps its last value.
    const auto state = PasswordState::parse(reply);
    if (!state) {
        m_link.replyNotUnderstood();
        m_link.op().message(formatText(tr(sid::PasswordStateNotUnderstood), {reply}),
                            MessageIcon::Error);
        return Outcome::LinkFailed;
    }
    m_state = *state;
    return Outcome::Done;
}

Passwort::Outcome Passwort::checked(std::string_view password) {
    if (acceptable(password))
        return Outcome::Done;
    m_link.op().message(tr(sid::PasswordCharacters), MessageIcon::Error);
    return Outcome::Invalid;
}

Passwort::Outcome Passwort::enter(std::string_view password) {
    if (checked(password) != Outcome::Done)
        return Outcome::Invalid;
    const Outcome sent = send("PA" + std::string(password), sid::WrongPassword);
    // Only an acknowledged password triggers the reread; on Refused or LinkFailed that outcome is
    // returned and m_state stays as it was.
    return sent == Outcome::Done ? readState() : sent;
}

Passwort::Outcome Passwort::change(std::string_view password, std::string_view repetition) {
    if (password != repetition) {
        m_link.op().message(tr(sid::PasswordsDiffer), MessageIcon::Error);
        return Outcome::Invalid;
    }
    // "PS" alone would read as a deletion to some controllers and a no-op to others.
    if (password.empty()) {
        m_link.op().message(tr(sid::PasswordEmpty), MessageIcon::Error);
        return Outcome::Invalid;
    }
    if (checked(password) != Outcome::Done)
        return Outcome::Invalid;
    return send("PS" + std::string(password), sid::PasswordNotChanged);
}

Passwort::Outcome Passwort::remove() {
    // The trailing blank makes the command three characters long, so carriesSecret treats it as
    // carrying a secret.
    const Outcome sent = send("PS ", sid::PasswordNotDeleted);
    return sent == Outcome::Done ? readState() : sent;
}

Passwort::Outcome Passwort::setProtection(int bits) {
    // bits goes out as decimal digits, for example 5 gives "PWS5"; its range is not checked here.
    const Outcome sent = send("PWS" + std::to_string(bits), sid::PermissionNotSet);
    if (sent == Outcome::LinkFailed)
        return sent;
    // The state is reread even after a refusal so the display matches what the controller kept. A
    // refusal still wins over the reread's outcome, while after Done the reread's outcome is
    // returned.
    const Outcome read = readState();
    return sent == Outcome::Done ? read : sent;
}

// The empty string passes, which is why change rejects it separately. Accepted bytes are 0x21 to
// 0x7E, printable ASCII without the space; bytes of 0x80 and up fail one bound or the other,
// whether char is signed or not.
bool Passwort::acceptable(std::string_view password) {
    if (password.size() > kMaxLength)
        return false;
    for (const char c : password)
        if (c < 0x21 || c > 0x7E)
            return false;
    return true;
}

bool Passwort::carriesSecret(std::string_view command) {
    const auto upper = [&](std::size_t i) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(command[i])));
    };
    // Case-insensitive and longer than two characters: "pa1" counts, "PA" or "PS" alone does not,
    // and "PWR" or "PWS5" do not because their second letter is W.
    return command.size() > 2 && upper(0) == 'P' && (upper(1) == 'A' || upper(1) == 'S');
}

} // namespace quendal
