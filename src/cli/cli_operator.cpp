/*
 * Puts the Operator interface on plain streams. Messages go to stdout or stderr by icon unless
 * redirected. Questions are answered at once from the --yes setting and echoed to stderr. Progress
 * is kept as a lower/upper range and a position between progressBegin() and progressEnd(), and
 * drawn as one rewritten stderr line only when drawing is on.
 */
#include "cli_operator.h"

#include "app/string_ids.h"
#include "app/string_table.h"
#include "progress_line.h"

#include <algorithm>

namespace quendal::cli {

std::string forTerminal(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops a CR only when an LF follows, so "a\r\nb" becomes "a\nb" while a lone CR stays.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i];
    }
    return out;
}

CliOperator::CliOperator(std::ostream& out, std::ostream& err, bool answerYes,
                         bool progressOnTerminal)
    : m_out(out), m_err(err), m_yes(answerYes), m_draw(progressOnTerminal) {}

void CliOperator::message(const std::string& text, MessageIcon icon) {
    ++m_messages;
    // Ends the progress line first so the message does not run into the bar.
    if (m_active && m_draw)
        m_err << '\n';
    // A redirect set by redirectMessages() wins over the icon; without one, only Information goes
    // to stdout.
    std::ostream& stream = m_messageStream                    ? *m_messageStream
                           : icon == MessageIcon::Information ? m_out
                                                              : m_err;
    stream << forTerminal(text) << std::endl;
}

Answer CliOperator::question(const std::string& text, Buttons buttons, MessageIcon) {
    const bool yes = m_yes;
    const bool okKind = buttons == Buttons::Ok || buttons == Buttons::OkCancel;
    const char* answer = okKind ? (yes ? "OK" : "Cancel") : (yes ? "Yes" : "No");
    m_err << forTerminal(text) << " -> " << answer << (yes ? "" : " (" + m_declineHint + ")")
          << std::endl;
    // A question with only OK gets Ok even without --yes, because there is nothing to decline.
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    if (okKind)
        return yes ? Answer::Ok : Answer::Cancel;
    return yes ? Answer::Yes : Answer::No;
}

std::optional<std::string> CliOperator::askProgramName(const std::string& proposal, int maxLength) {
    std::string name = m_programName.empty() ? proposal : m_programName;
    // The name is cut to the controller's limit. For example, "LONGPROGRAM" with maxLength 8
    // becomes "LONGPROG".
    if (static_cast<int>(name.size()) > maxLength)
        name.resize(static_cast<std::size_t>(maxLength));
    return name;
}

std::optional<std::filesystem::path> CliOperator::chooseOpenFile(const std::string&,
                                                                 const std::string&) {
    if (m_openFile.empty())
        return std::nullopt;
    return m_openFile;
}

std::vector<int> CliOperator::chooseFromList(const ListRequest&) {
    // Returns an empty selection: nothing is chosen from a list without a screen.
    return {};
}

void CliOperator::progressBegin(int textId, int lower, int upper) {
    m_active = true;
    m_lower = lower;
    // An upper bound below lower is raised to lower, so the total in drawProgress() is at least 1
    // and the division is never by zero.
    m_upper = upper >= lower ? upper : lower;
    m_position = lower;
    m_lastPercent = -1;
    m_unit =
        textId == sid::SendingPrograms || textId == sid::ReceivingPrograms ? "lines" : "values";
    m_start = std::chrono::steady_clock::now();
    if (m_draw)
        m_err << forTerminal(tr(textId)) << std::endl;
}

void CliOperator::progressSetPosition(int position) {
    m_position = position;
    drawProgress();
}

void CliOperator::progressStep() {
    ++m_position;
    drawProgress();
}

void CliOperator::progressEnd() {
    // A final newline only when a bar was actually drawn (m_lastPercent set), so a run with no bar
    // leaves no blank line.
    if (m_active && m_draw && m_lastPercent >= 0)
        m_err << '\n';
    m_active = false;
}

void CliOperator::statusText(StatusPane, const std::string&) {}

void CliOperator::drawProgress() {
    if (!m_draw || !m_active)
        return;
    // Items from m_lower to m_upper; m_position is the next one.
    const long total = static_cast<long>(m_upper) - m_lower + 1;
    const long done = static_cast<long>(m_position) - m_lower;
    // For example, lower 1 and upper 1000 give total 1000; position 501 gives done 500 and 50 %.
    // The clamp keeps the value within 0 to 100 when position leaves the range.
    const int percent = static_cast<int>(std::clamp(done, 0L, total) * 100 / total);
    const auto now = std::chrono::steady_clock::now();
    // Redrawn when the percentage moves, and a few times a second for the rate.
    if (percent == m_lastPercent && now - m_lastDraw < std::chrono::milliseconds(250))
        return;
    m_lastPercent = percent;
    m_lastDraw = now;
    const double elapsed = std::chrono::duration<double>(now - m_start).count();
    m_err << "\r" << progressLine(done, total, elapsed, m_unit) << std::flush;
}

} // namespace quendal::cli
