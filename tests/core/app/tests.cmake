target_sources(quendal_core_tests PRIVATE
  app/app_settings_test.cpp
  app/command_table_test.cpp
  app/file_dialog_filter_test.cpp
  app/string_table_test.cpp
  app/window_arrangement_test.cpp
)
