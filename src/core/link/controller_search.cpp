/*
 * Looks for a controller on every bus address, first at the port's present settings and then at
 * each fixed baud rate, until one answers the identity query. run drives the address loop and
 * searchAddress tries one address, reporting an Outcome. probe sends the query and, after a
 * refusal, retries once with the checksum on. The link's timeout is cut to the probe timeout for
 * the search and put back on every path that ends it. The finish methods close the progress bar
 * and tell the operator the result.
 */
#include "link/controller_search.h"

#include "app/operator.h"
#include "app/string_ids.h"
#include "app/string_table.h"
#include "link/bus_address.h"
#include "link/control_bytes.h"
#include "link/controller_link.h"
#include "link/serial_params.h"

namespace quendal {

namespace {

// A reply identifies a controller when any one of the three family tokens appears anywhere in it.
bool identifiesController(const std::string& reply) {
    for (const char* token : {"QRA", "VKL", "ZUT"})
        if (reply.find(token) != std::string::npos)
            return true;
    return false;
}

// Builds the parameter text that TogglePort takes; for example, 19200 gives "19200, n, 8, 1".
std::string rateParams(int baud) {
    return std::to_string(baud) + ", n, 8, 1";
}

} // namespace

bool ControllerSearch::probe(std::string& reply) {
    const bool answered = m_link.SendCommand("IVR", reply, false);
    if (answered && identifiesController(reply))
        return true;
    // Only a reply that arrived now can be a refusal; after a time-out
    // lastStatus still holds the status of some earlier transaction.
    if (!answered || m_link.lastStatus != static_cast<unsigned char>(ctl::NAK))
        return false;
    // A controller that refuses unchecked frames answers NAK: ask again with checksum.
    m_link.checksumOn = true;
    // The retry reuses the same reply buffer, so the text of the refusal is overwritten.
    if (m_link.SendCommand("IVR", reply, false) && identifiesController(reply))
        return true;
    // The checksum stays on only when the retry is answered with an identity, so a failed retry
    // leaves the link as it was.
    m_link.checksumOn = false;
    return false;
}

// Returns a Result with started false and changes nothing when a progress bar is already up or the
// port is closed.
ControllerSearch::Result ControllerSearch::run() {
    Result result;
    if (m_operator.progressActive() || !m_link.portOpen)
        return result;
    result.started = true;
    // Saved before any rate is tried, so that a search that finds nothing or is cancelled can
    // reopen the port with the operator's parameters.
    const std::string startParams = m_link.portParams;
    m_operator.progressBegin(sid::SearchingController, 1, kProgressUpper);
    m_link.timeoutMs = kProbeTimeoutMs;
    // Addresses are tried in rising order, so the lowest address that answers is the one reported.
    for (int address = 0; address < BusAddress::kCount; ++address) {
        const Outcome outcome = searchAddress(address, result);
        if (outcome == Outcome::Found) {
            finishFound(result);
            return result;
        }
        // The main window is gone, so only the timeout is restored; no progress end, address
        // clearing or message follows.
        if (outcome == Outcome::WindowGone) {
            m_link.timeoutMs = ControllerLink::kDefaultTimeoutMs;
            return result;
        }
        if (outcome == Outcome::PortFailed) {
            finishPortFailed();
            return result;
        }
        // A cancel leaves the loop and ends like a search that found nothing: the port is restored
        // and the not-found message is shown.
        if (outcome == Outcome::Stop)
            break;
    }
    restorePort(startParams);
    finishNotFound();
    return result;
}

// The address hook runs only when the link's prefix differs from this address's digit.
ControllerSearch::Outcome ControllerSearch::searchAddress(int address, Result& result) {
    const std::string digit(1, BusAddress::kDigits[address]);
    if (m_link.addressPrefix != digit && m_hooks.selectAddress)
        m_hooks.selectAddress(address);
    const std::string portName = m_link.portName;
    const auto present = SerialParams::parse(m_link.portParams);
    if (probe(result.reply)) {
        result.found = true;
        result.address = address;
        // Found at the present rate: the baud comes from the present parameters, or is 0 when they
        // do not parse. rateChanged stays false, so nothing is stored.
        result.baud = present ? present->baud : 0;
        return Outcome::Found;
    }
    // Each rate advances the progress bar by one step and pumps pending events before the cancel
    // check.
    for (const int baud : kRates) {
        m_operator.progressStep();
        m_operator.pump();
        if (cancelled())
            return Outcome::Stop;
        // An open port is closed by toggling it with its present parameters, then reopened at the
        // trial rate.
        if (m_link.portOpen)
            m_link.TogglePort(portName, m_link.portParams);
        // A port that will not open again (adapter pulled) ends the search:
        // every further probe could only report a closed port.
        if (!m_link.TogglePort(portName, rateParams(baud)))
            return Outcome::PortFailed;
        if (probe(result.reply)) {
            result.found = true;
            result.address = address;
            result.baud = baud;
            result.rateChanged = true;
            return Outcome::Found;
        }
    }
    // The window check is made only after every rate has failed at this address.
    if (!m_operator.mainWindowAlive())
        return Outcome::WindowGone;
    m_operator.pump();
    // One more pump lets a late cancel take effect before the next address.
    return cancelled() ? Outcome::Stop : Outcome::NotHere;
}

// Nothing answered: the port goes back to the rate the operator had chosen
// rather than staying at whichever rate was tried last.
void ControllerSearch::restorePort(const std::string& params) {
    // No toggle is needed when the port already has the starting parameters, for example when the
    // search was cancelled before any rate change.
    if (m_link.portParams == params)
        return;
    const std::string portName = m_link.portName;
    if (m_link.portOpen)
        m_link.TogglePort(portName, m_link.portParams);
    m_link.TogglePort(portName, params);
}

// Shared by the found, port-failed and not-found endings: the timeout goes back to the default,
// the progress bar closes and the status reads Ready.
void ControllerSearch::endProgress() {
    m_link.timeoutMs = ControllerLink::kDefaultTimeoutMs;
    m_operator.progressEnd();
    m_operator.statusText(StatusPane::Message, tr(sid::Ready));
}

void ControllerSearch::finishFound(const Result& result) {
    endProgress();
    if (m_hooks.showConnection)
        m_hooks.showConnection();
    // Parameters are persisted only when the rate loop changed them.
    if (result.rateChanged && m_hooks.storePortParams)
        m_hooks.storePortParams(m_link.portParams);
    m_operator.message(tr(sid::ControllerFoundOn) + m_link.portName + tr(sid::FoundWith) +
                           std::to_string(result.baud) + tr(sid::FoundBaudVersion) + result.reply,
                       MessageIcon::Information);
}

void ControllerSearch::finishPortFailed() {
    endProgress();
    // -1 clears the address bar, because no controller address applies.
    if (m_hooks.selectAddress)
        m_hooks.selectAddress(-1);
    m_operator.message(m_link.lastOpenError(), MessageIcon::Error);
}

void ControllerSearch::finishNotFound() {
    endProgress();
    if (m_hooks.selectAddress)
        m_hooks.selectAddress(-1);
    m_operator.message(tr(sid::NoControllerFoundOn) + m_link.portName +
                           tr(sid::NoControllerFoundEnd),
                       MessageIcon::Information);
}

} // namespace quendal
