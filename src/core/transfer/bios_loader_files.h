#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace quendal {

// The two loaders that a QRA/WRA BIOS load sends into the processor's
// bootstrap mode before the BIOS file: machine code for the controller's
// processor that the program does not carry. They are read from the
// program's data folder (see findDataFile), from the files
//   Loader/qra_urloader.bin   the first-stage loader, exactly 32 bytes
//   Loader/qra_bootstrap.bin  the second-stage loader, exactly 928 bytes
// and nothing is sent when either is missing or of another length.
class BiosLoaderFiles {
public:
    enum class Stage { First, Second };

    static constexpr std::size_t kFirstStageBytes = 32;
    static constexpr std::size_t kSecondStageBytes = 928;

    static const char* fileName(Stage stage);
    static std::size_t length(Stage stage);

    // The loader's bytes; nullopt with the operator's message in `message`
    // naming the missing or wrong file.
    static std::optional<std::string> load(Stage stage, std::string& message);
};

} // namespace quendal
