target_sources(quendal_core PRIVATE
  app/clock.cpp
  app/string_table.cpp
  app/strings_link.cpp
  app/strings_transfer.cpp
  app/strings_documents.cpp
)
