/*
 * Keeps a simulated controller's password and the enabled flag, and classifies commands by the
 * memory area they touch, so a locked controller can refuse commands aimed at protected areas. A
 * command is split at blanks and each part is matched against the program, register and parameter
 * patterns. The areas of all parts are ORed together, and only the bits also set in the protection
 * are refused.
 */
#include "controller_protection.h"

#include <cctype>

namespace quendal::sim {

namespace {

// Counts the decimal digits that follow `at` in a row; the result is 0 when `at` is not a digit or
// is at the end.
std::size_t digitsAt(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
        ++end;
    return end - at;
}

// "<number>R" or "<number>S…" from `at`; the number, or -1 when it is not that.
int numberedAccess(std::string_view text, std::size_t at) {
    const std::size_t digits = digitsAt(text, at);
    // Needs one to four digits followed by a verb letter.
    if (digits == 0 || digits > 4 || at + digits >= text.size())
        return -1;
    const char verb = text[at + digits];
    if (verb != 'R' && verb != 'S')
        return -1;
    // R must end the part, while S may carry a value after it. For example, "12S5" gives 12 and
    // "12R5" gives -1.
    if (verb == 'R' && at + digits + 1 != text.size())
        return -1;
    return std::stoi(std::string(text.substr(at, digits)));
}

// The parameter an "<axis>P<n>R/S" command addresses, or -1.
int parameterOf(std::string_view part) {
    // The axis is either digits or one of X, Y, Z. For example, "XP20R" gives at 1, then P, then
    // numberedAccess from index 2, which yields 20.
    std::size_t at = digitsAt(part, 0);
    if (at == 0 && !part.empty() && (part[0] == 'X' || part[0] == 'Y' || part[0] == 'Z'))
        at = 1;
    if (at == 0 || at >= part.size() || part[at] != 'P')
        return -1;
    return numberedAccess(part, at + 1);
}

// Parameters that are live readings rather than configuration: counters
// (20, 21), encoder (22), power stage variant (48) and temperature (49).
bool liveReading(int parameter) {
    return parameter == 20 || parameter == 21 || parameter == 22 || parameter == 48 ||
           parameter == 49;
}

int areaOfPart(std::string_view part, ControllerType type) {
    if (part.starts_with("QP") || part.starts_with("QDP"))
        return ControllerProtection::Programs;
    // "R12S7" counts as a register access; a bare "R" is too short to match.
    if (part == "QDR" || (part.size() > 2 && part[0] == 'R' && numberedAccess(part, 1) >= 0))
        return ControllerProtection::Registers;
    if (part == "SA")
        return ControllerProtection::Parameters;
    const int parameter = parameterOf(part);
    // Only configuration parameters from 1 to the type's parameter count are guarded, so "XP20R"
    // is never refused.
    if (parameter >= 1 && parameter <= parameterCountOf(type) && !liveReading(parameter))
        return ControllerProtection::Parameters;
    return 0;
}

} // namespace

void ControllerProtection::setPassword(std::string password) {
    m_password = std::move(password);
    // A non-empty password locks the controller at once, and an empty one enables it.
    m_enabled = m_password.empty();
}

std::string ControllerProtection::stateText() const {
    // For example, enabled with protection 5 gives "15", and locked with 7 gives "07".
    return std::string(m_enabled ? "1" : "0") + std::to_string(m_protection);
}

bool ControllerProtection::enter(std::string_view password) {
    // With no password set, any text enters.
    if (!m_password.empty() && password != m_password)
        return false;
    m_enabled = true;
    return true;
}

bool ControllerProtection::change(std::string_view password) {
    if (!m_enabled)
        return false;
    // Only a single blank removes the password. An empty, over-long or blank-containing one is
    // refused and the old password is kept.
    if (password == " ") {
        m_password.clear();
        return true;
    }
    if (password.empty() || password.size() > kMaxLength ||
        password.find(' ') != std::string_view::npos)
        return false;
    m_password = std::string(password);
    return true;
}

int ControllerProtection::areaOf(std::string_view command, ControllerType type) {
    int areas = 0;
    while (!command.empty()) {
        const std::size_t blank = command.find(' ');
        areas |= areaOfPart(command.substr(0, blank), type);
        // When no blank remains, the last part is taken and the loop ends. Double blanks give
        // empty parts, which count as area 0.
        command = blank == std::string_view::npos ? std::string_view{} : command.substr(blank + 1);
    }
    return areas;
}

int ControllerProtection::refusedArea(std::string_view command, ControllerType type) const {
    // Nothing is refused while the controller is enabled or when no area is protected.
    if (m_enabled || m_protection == 0)
        return 0;
    return areaOf(command, type) & m_protection;
}

} // namespace quendal::sim
