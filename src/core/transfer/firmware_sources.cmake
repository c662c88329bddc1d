# Firmware update.
target_sources(quendal_core PRIVATE
  app/strings_firmware.cpp
  transfer/bios_loader_files.cpp
  transfer/firmware_crc.cpp
  transfer/firmware_file.cpp
  transfer/firmware_image.cpp
  transfer/firmware_update.cpp
  transfer/intel_hex_reader.cpp
  transfer/qra_system_image.cpp
)
