target_sources(quendal_gui PRIVATE
  transfer/answerable_dialog.h
  transfer/busy_wait_dialog.cpp
  transfer/busy_wait_dialog.h
  transfer/card_commands.cpp
  transfer/card_commands.h
  transfer/c_dlg_fw_update.cpp
  transfer/c_dlg_fw_update.h
  transfer/c_dlg_prog_name.cpp
  transfer/c_dlg_prog_name.h
  transfer/c_dlg_rec_program.cpp
  transfer/c_dlg_rec_program.h
  transfer/firmware_state_icons.cpp
  transfer/firmware_state_icons.h
  transfer/transfer_commands.cpp
  transfer/transfer_commands.h
)
