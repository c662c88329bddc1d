# Parameter and register editor windows.
target_sources(quendal_gui PRIVATE
  documents/parameter_editor_widget.cpp
  documents/parameter_editor_widget.h
  documents/register_editor_widget.cpp
  documents/register_editor_widget.h
)
