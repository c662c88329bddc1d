# NornCard operations.
target_sources(quendal_core PRIVATE
  transfer/card_backup.cpp
  transfer/card_backup_files.cpp
  transfer/card_directory.cpp
  transfer/card_transfer.cpp
)
