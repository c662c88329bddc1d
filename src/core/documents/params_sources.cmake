# Parameter and register documents (the program document lists its own files).
target_sources(quendal_core PRIVATE
  documents/default_parameter_file.cpp
  documents/parameter_descriptions.cpp
  documents/parameter_doc.cpp
  documents/parameter_view.cpp
  documents/register_doc.cpp
  documents/register_view.cpp
  documents/text_file.cpp
)
