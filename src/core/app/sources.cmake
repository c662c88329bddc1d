target_sources(quendal_core PRIVATE
  app/clock.cpp
  app/data_files.cpp
  app/string_table.cpp
  app/strings_link.cpp
  app/strings_params.cpp
  app/strings_documents.cpp
)
