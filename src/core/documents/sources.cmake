target_sources(quendal_core PRIVATE
  documents/run_control.cpp
  documents/variable_watch.cpp
  documents/atomic_file_writer.cpp
  documents/document_saver.cpp
  documents/edit_history.cpp
  documents/editor_font.cpp
  documents/program_file_format.cpp
  documents/program_lines.cpp
  documents/program_section.cpp
  documents/program_text.cpp
  documents/quendal_comm_doc.cpp
  documents/quendal_comm_view.cpp
  documents/text_document.cpp
  documents/text_search.cpp
)
