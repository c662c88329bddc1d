#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quendal {

enum class MessageIcon { None, Information, Warning, Error, Question };

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };

enum class Answer { Ok, Cancel, Yes, No };

// Status bar panes of the main window. Pane 1 carries the progress bar.
enum class StatusPane : int {
    Message = 0,
    Progress = 1,
    Cancel = 2,
    Address = 3,
    ControllerType = 4,
    Connection = 5,
    Pane6 = 6,
    Pane7 = 7,
    Pane8 = 8,
};

// A list to pick from: caption, label over the list, the entries, and an
// optional status line under it.
struct ListRequest {
    std::string caption;
    std::string label;
    std::vector<std::string> items;
    bool multiple = true;
    std::string statusLine;
};

// Everything a procedure in the core needs from the person at the screen:
// messages, questions, names, files, the progress bar over the status bar and
// a chance for the window system to run while the procedure waits.
// The desktop program implements it with Qt, the command-line tool from its
// options, tests with a script.
class Operator {
public:
    virtual ~Operator() = default;

    virtual void message(const std::string& text, MessageIcon icon = MessageIcon::None) = 0;
    virtual Answer question(const std::string& text, Buttons buttons,
                            MessageIcon icon = MessageIcon::Question) = 0;

    // Asks for a program name, proposing one; nullopt when cancelled.
    virtual std::optional<std::string> askProgramName(const std::string& proposal,
                                                      int maxLength) = 0;
    // File name to open; nullopt when cancelled.
    virtual std::optional<std::filesystem::path> chooseOpenFile(const std::string& filter,
                                                                const std::string& defaultExt) = 0;
    // Indices the operator picked from the list, in list order; empty when
    // cancelled or nothing was picked.
    virtual std::vector<int> chooseFromList(const ListRequest& request) = 0;

    // The progress bar laid over pane 1, with the text of string `textId` in
    // the message pane. progressActive() tells whether one exists: it marks
    // the link as busy for the controller search.
    virtual void progressBegin(int textId, int lower, int upper) = 0;
    virtual void progressSetPosition(int position) = 0;
    virtual void progressStep() = 0;
    virtual void progressEnd() = 0;
    virtual bool progressActive() const = 0;

    virtual void statusText(StatusPane pane, const std::string& text) = 0;

    // A modal wait without buttons: caption and text (string ids) over a busy
    // bar in its animated mode. `poll` runs every `interval` until it returns
    // false. Without a screen the wait simply sleeps between the polls.
    virtual void busyWait(int captionId, int textId, std::chrono::milliseconds interval,
                          const std::function<bool()>& poll) {
        (void)captionId;
        (void)textId;
        do {
            std::this_thread::sleep_for(interval);
            pump();
        } while (poll());
    }

    // Lets the window system process what is waiting (painting, timers, buttons).
    virtual void pump() = 0;
    // False once the main window has gone: procedures then stop without a word.
    virtual bool mainWindowAlive() const = 0;
};

} // namespace quendal
