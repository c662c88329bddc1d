target_sources(quendal_core_tests PRIVATE
  documents/parameter_documents_test.cpp
  documents/register_documents_test.cpp
)
