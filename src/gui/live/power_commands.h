#pragma once

#include <QObject>

class CMainFrame;
class CQuendalCommApp;

// The "Current setting" command (the power stage sheet) and the password
// command (the "Enter Password" dialog).
class PowerCommands : public QObject {
    Q_OBJECT
public:
    PowerCommands(CQuendalCommApp& app, CMainFrame& frame);
};
