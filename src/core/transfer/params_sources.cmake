# Parameter and register transfers.
target_sources(quendal_core PRIVATE
  transfer/parameter_transfer.cpp
  transfer/received_values.cpp
  transfer/refused_values.cpp
  transfer/register_transfer.cpp
  transfer/transfer_scope.cpp
  transfer/value_file.cpp
)
