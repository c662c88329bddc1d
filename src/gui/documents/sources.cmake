target_sources(quendal_gui PRIVATE
  documents/c_dlg_suchen.cpp
  documents/c_dlg_suchen.h
  documents/program_editor_actions.cpp
  documents/program_editor_actions.h
  documents/program_editor_widget.cpp
  documents/program_editor_widget.h
)
