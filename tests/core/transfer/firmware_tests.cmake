# Firmware update.
target_sources(quendal_core_tests PRIVATE
  transfer/firmware_crc_test.cpp
  transfer/firmware_file_test.cpp
  transfer/firmware_update_test.cpp
  transfer/firmware_image_test.cpp
  transfer/intel_hex_reader_test.cpp
)
