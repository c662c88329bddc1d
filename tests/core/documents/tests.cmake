target_sources(quendal_core_tests PRIVATE
  documents/run_control_test.cpp
  documents/atomic_file_writer_test.cpp
  documents/document_saver_test.cpp
  documents/program_file_test.cpp
  documents/program_text_test.cpp
  documents/quendal_comm_view_test.cpp
  documents/text_search_test.cpp
)
