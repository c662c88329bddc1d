target_sources(quendal_gui PRIVATE
  documents/c_dlg_suchen.cpp
  documents/c_dlg_suchen.h
  documents/c_var_watch.cpp
  documents/c_var_watch.h
  documents/editor_run_control.cpp
  documents/editor_run_control.h
  documents/program_editor_actions.cpp
  documents/program_editor_actions.h
  documents/program_editor_widget.cpp
  documents/program_editor_widget.h
  documents/qt_poll_timer.cpp
  documents/qt_poll_timer.h
  documents/save_path_dialog.cpp
  documents/save_path_dialog.h
)
