/*
 * Registers two commands with the main frame. The current-settings command opens the power stage
 * sheet, and the password command opens the password dialog, both on the application's controller
 * link.
 */
#include "live/power_commands.h"

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/quendal_comm_app.h"
#include "live/c_passwort.h"
#include "live/power_stage_sheet_dialog.h"

using namespace quendal;

PowerCommands::PowerCommands(CQuendalCommApp& app, CMainFrame& frame) : QObject(&frame) {
    frame.registerCommand(cmd::CurrentSettings,
                          [&app, &frame] { PowerStageSheetDialog::run(app.link(), &frame); });
    frame.registerCommand(cmd::Password, [&app, &frame] { CPasswort::run(app.link(), &frame); });
}
