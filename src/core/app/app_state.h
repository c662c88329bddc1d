#pragma once

#include "link/controller_type.h"

#include <deque>
#include <string>
#include <vector>

namespace quendal {

// The application-wide state shared by transfers, editors and live windows.
// It lives in the application object for the whole run.
struct AppState {
    // The controller family and its parameter count per axis.
    ControllerType controllerType = ControllerType::Vkl;
    int parameterCount = parameterCountOf(ControllerType::Vkl);

    // Transfer state: a running transfer owns the link; pollers skip their turn.
    bool transferRunning = false;
    std::string transferName;
    // What the last receive left for the next new document of its kind.
    std::vector<std::string> receivedLines;
    bool programReceived = false;
    bool parametersReceived = false;
    bool registersReceived = false;
    // VKL program protocol: frames waiting to go out, and a resend request.
    std::deque<std::string> sendQueue;
    bool resendPending = false;

    // Program run control of the editor.
    bool programRunning = false;
    bool programPaused = false;
    bool singleStepMode = false;
    int runningFrame = -1; // editor line of the running program, -1 when none

    // Set when the bus address changes; the operation window re-reads its parameters.
    bool addressChanged = false;

    // Factors by which windows scale their fixed pixel sizes.
    double displayScale = 1.0;
    double displayScaleY = 1.0;

    // Mirror of the connection pane (pane 5), so procedures can rewrite it.
    std::string connectionText;
};

} // namespace quendal
