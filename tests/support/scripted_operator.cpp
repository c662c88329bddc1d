/*
 * Implements the test Operator. Each dialog call takes its answer from the front of a script queue
 * and falls back to a default when the queue is empty. Every message, question, list request,
 * progress call and status text is appended to a public record for assertions. pump() counts every
 * call and runs onPump, but never re-enters it.
 */
#include "scripted_operator.h"

namespace quendal::test {

void ScriptedOperator::message(const std::string& text, MessageIcon icon) {
    messages.push_back({text, icon});
}

// A question is recorded even when a scripted answer exists. With no scripted answer, Ok and
// OkCancel get Ok and every other button set gets Yes.
Answer ScriptedOperator::question(const std::string& text, Buttons buttons, MessageIcon icon) {
    questions.push_back({text, icon});
    if (!answers.empty()) {
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    return buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
}

// An empty queue accepts the proposal unchanged. A queued nullopt is returned as it is, and
// maxLength is not checked.
std::optional<std::string> ScriptedOperator::askProgramName(const std::string& proposal, int) {
    if (names.empty())
        return proposal;
    auto name = names.front();
    names.pop_front();
    return name;
}

std::optional<std::filesystem::path> ScriptedOperator::chooseOpenFile(const std::string&,
                                                                      const std::string&) {
    // With no queued file the result is nullopt.
    if (files.empty())
        return std::nullopt;
    auto file = files.front();
    files.pop_front();
    return file;
}

std::vector<int> ScriptedOperator::chooseFromList(const ListRequest& request) {
    lists.push_back(request);
    // The request is recorded first. With no scripted choice the selection is empty.
    if (listChoices.empty())
        return {};
    auto choice = listChoices.front();
    listChoices.pop_front();
    return choice;
}

void ScriptedOperator::progressBegin(int textId, int lower, int upper) {
    m_progressActive = true;
    progress.push_back("begin " + std::to_string(textId) + " " + std::to_string(lower) + " " +
                       std::to_string(upper));
}

void ScriptedOperator::progressSetPosition(int position) {
    progress.push_back("pos " + std::to_string(position));
}

void ScriptedOperator::progressStep() {
    progress.push_back("step");
}

void ScriptedOperator::progressEnd() {
    m_progressActive = false;
    progress.push_back("end");
}

void ScriptedOperator::statusText(StatusPane pane, const std::string& text) {
    statusTexts.emplace_back(pane, text);
}

void ScriptedOperator::pump() {
    ++pumps;
    // m_inPump stops an onPump that calls pump() from recursing, though such nested calls still
    // count in pumps.
    if (onPump && !m_inPump) {
        m_inPump = true;
        onPump();
        m_inPump = false;
    }
}

std::vector<std::string> ScriptedOperator::messageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : messages)
        texts.push_back(m.text);
    return texts;
}

std::string ScriptedOperator::lastStatus(StatusPane pane) const {
    // Searches newest first, so the latest text written to the pane wins.
    for (auto it = statusTexts.rbegin(); it != statusTexts.rend(); ++it)
        if (it->first == pane)
            return it->second;
    return {};
}

} // namespace quendal::test
