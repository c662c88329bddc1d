#pragma once

#include "app/operator.h"

#include <chrono>
#include <ostream>

namespace quendal::cli {

// The operator of a script: information (a transfer done, a controller
// found) goes to stdout, warnings and errors to stderr; questions are
// answered from the command line (--yes or No) on stderr; progress is drawn
// on stderr when it is a terminal.
class CliOperator : public Operator {
public:
    CliOperator(std::ostream& out, std::ostream& err, bool answerYes, bool progressOnTerminal);

    void message(const std::string& text, MessageIcon icon) override;
    Answer question(const std::string& text, Buttons buttons, MessageIcon icon) override;
    std::optional<std::string> askProgramName(const std::string& proposal, int maxLength) override;
    std::optional<std::filesystem::path> chooseOpenFile(const std::string& filter,
                                                        const std::string& defaultExt) override;
    std::vector<int> chooseFromList(const ListRequest& request) override;
    void progressBegin(int textId, int lower, int upper) override;
    void progressSetPosition(int position) override;
    void progressStep() override;
    void progressEnd() override;
    bool progressActive() const override { return m_active; }
    // Whether progress is drawn (stderr is a terminal).
    bool drawsProgress() const { return m_draw; }
    void statusText(StatusPane pane, const std::string& text) override;
    void pump() override {}
    bool mainWindowAlive() const override { return true; }

    // Messages go to `stream` from now on (for commands whose result is a message).
    void redirectMessages(std::ostream& stream) { m_messageStream = &stream; }
    // Whether questions are answered Yes/OK.
    void setAnswerYes(bool yes) { m_yes = yes; }
    bool answersYes() const { return m_yes; }
    // What the operator is told when a question is declined, e.g. "use --overwrite to agree".
    void setDeclineHint(std::string hint) { m_declineHint = std::move(hint); }
    // The file the next chooseOpenFile() returns.
    void setOpenFile(std::filesystem::path file) { m_openFile = std::move(file); }
    // The name the next askProgramName() returns instead of the proposal.
    void setProgramName(std::string name) { m_programName = std::move(name); }
    // Number of messages shown so far (the last one explains a failure).
    int messageCount() const { return m_messages; }

private:
    void drawProgress();

    std::ostream& m_out;
    std::ostream& m_err;
    std::ostream* m_messageStream = nullptr;
    bool m_yes;
    bool m_draw;
    bool m_active = false;
    int m_lower = 0;
    int m_upper = 1;
    int m_position = 0;
    int m_lastPercent = -1;
    std::string m_unit; // what is counted: lines or values
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_lastDraw;
    int m_messages = 0;
    std::string m_programName;
    std::filesystem::path m_openFile;
    std::string m_declineHint = "use --yes to agree";
};

// Replaces the CR LF line ends of controller and message texts by LF for a terminal.
std::string forTerminal(std::string text);

} // namespace quendal::cli
