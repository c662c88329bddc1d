#pragma once

#include <optional>

class QApplication;

// The desktop program's run: options, the application object, the event loop.
//   quendal-vode [--settings FILE] [--simulate qra|vkl|prq] [--startup-report] [FILE...]
class DesktopProgram {
public:
    // --help and --version, answered before anything needs a display: the
    // exit status when one of them was asked for.
    static std::optional<int> answerWithoutDisplay(int argc, char** argv);
    static int run(QApplication& application);
};
