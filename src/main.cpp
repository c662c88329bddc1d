/*
 * Answers arguments that need no display first; otherwise it starts Qt and runs the desktop
 * program.
 */
#include "app/desktop_program.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (const auto status = DesktopProgram::answerWithoutDisplay(argc, argv))
        return *status;
    QApplication application(argc, argv);
    return DesktopProgram::run(application);
}
