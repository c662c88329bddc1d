target_sources(quendal_core PRIVATE
  app/app_settings.cpp
  app/clock.cpp
  app/command_availability.cpp
  app/command_table.cpp
  app/document_types.cpp
  app/live_window_kind.cpp
  app/memory_profile_store.cpp
  app/profile_store.cpp
  app/recent_files.cpp
  app/string_table.cpp
  app/strings_app.cpp
  app/strings_link.cpp
  app/window_positions.cpp
  app/strings_transfer.cpp
  app/strings_documents.cpp
)
