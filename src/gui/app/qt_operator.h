/*
 * Declares the Qt side of quendal::Operator. Every override reaches the window through the frame
 * given to setMainFrame; until then, or once the frame is gone, the progress and status calls do
 * nothing.
 */
#pragma once

#include "app/operator.h"

#include <QPointer>

class CMainFrame;

// The operator seam on the screen: message boxes, the progress bar over
// status pane 1, the status panes, and the event loop while the core waits.
class QtOperator final : public quendal::Operator {
public:
    // Accepts null; the operator does not own the frame.
    void setMainFrame(CMainFrame* frame) { m_frame = frame; }

    void message(const std::string& text, quendal::MessageIcon icon) override;
    quendal::Answer question(const std::string& text, quendal::Buttons buttons,
                             quendal::MessageIcon icon) override;
    std::optional<std::string> askProgramName(const std::string& proposal, int maxLength) override;
    std::optional<std::filesystem::path> chooseOpenFile(const std::string& filter,
                                                        const std::string& defaultExt) override;
    std::vector<int> chooseFromList(const quendal::ListRequest& request) override;
    void progressBegin(int textId, int lower, int upper) override;
    void progressSetPosition(int position) override;
    void progressStep() override;
    void progressEnd() override;
    bool progressActive() const override;
    void statusText(quendal::StatusPane pane, const std::string& text) override;
    void busyWait(int captionId, int textId, std::chrono::milliseconds interval,
                  const std::function<bool()>& poll) override;
    void pump() override;
    bool mainWindowAlive() const override;

private:
    // A QPointer turns null by itself when the frame is deleted, so the progress and status calls
    // see null rather than a destroyed window.
    QPointer<CMainFrame> m_frame;
};
