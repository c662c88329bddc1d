#pragma once

#include "link/controller_type.h"

#include <string>
#include <vector>

namespace quendal {

// Application-wide state shared by transfers, editors and live windows. The
// application object owns the one instance; everything runs on one thread.
struct AppState {
    // --- the controller family and its parameter count per axis ---
    ControllerType controllerType = ControllerType::Vkl;
    int parameterCount = parameterCountOf(ControllerType::Vkl);

    // --- transfers ---
    bool transferRunning = false;          // a transfer owns the link; pollers keep out
    std::string transferName;              // program being transferred / received
    std::vector<std::string> receivedLines; // last received program, parameter or register set
    bool programReceived = false;          // the next new program editor takes receivedLines
    bool parametersReceived = false;
    bool registersReceived = false;
    // VKL program protocol: triples of (name, data text, block count) to send.
    std::vector<std::string> sendQueue;
    bool resendPending = false;

    // --- program run control of the editor ---
    bool programRunning = false;
    bool programPaused = false;
    bool singleStepMode = false;
    const void* runningFrame = nullptr; // the editor window whose program runs (opaque to the core)

    // --- shell ---
    // Set when the bus address changes; the operation window re-reads its parameters.
    bool addressChanged = false;
    // Factors by which windows scale their fixed pixel sizes.
    double displayScale = 1.0;
    double displayScaleY = 1.0;
    // Mirror of the connection pane (pane 5), so procedures can rewrite it.
    std::string connectionText;
};

} // namespace quendal
