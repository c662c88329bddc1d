#pragma once

class QApplication;

// The desktop program's run: options, the application object, the event loop.
//   quendal-vode [--settings FILE] [--simulate qra|vkl|prq] [--startup-report] [FILE...]
class DesktopProgram {
public:
    static int run(QApplication& application);
};
