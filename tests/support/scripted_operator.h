#pragma once

#include "app/operator.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace quendal::test {

// An operator that answers from a script and records what it was shown.
class ScriptedOperator : public Operator {
public:
    struct Shown {
        std::string text;
        MessageIcon icon;
    };

    // --- script ---
    std::deque<Answer> answers;                  // for question(); default Yes, then Ok
    std::deque<std::optional<std::string>> names; // for askProgramName(); default: the proposal
    std::deque<std::optional<std::filesystem::path>> files;
    std::deque<std::vector<int>> listChoices;
    bool alive = true;
    std::function<void()> onPump; // runs inside pump(), e.g. a timer firing mid-transaction

    // --- record ---
    std::vector<Shown> messages;
    std::vector<Shown> questions;
    std::vector<std::string> progress; // "begin <id> <lo> <hi>", "pos <n>", "step", "end"
    std::vector<std::pair<StatusPane, std::string>> statusTexts;
    std::vector<ListRequest> lists;
    int pumps = 0;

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
    bool progressActive() const override { return m_progressActive; }
    void statusText(StatusPane pane, const std::string& text) override;
    void pump() override;
    bool mainWindowAlive() const override { return alive; }

    std::vector<std::string> messageTexts() const;
    // Last text written to a pane, empty if none.
    std::string lastStatus(StatusPane pane) const;

private:
    bool m_progressActive = false;
    bool m_inPump = false;
};

} // namespace quendal::test
