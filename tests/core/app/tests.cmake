target_sources(quendal_core_tests PRIVATE
  app/string_table_test.cpp
)
