#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quendal {

// A firmware file read whole into memory before anything is sent, never cut
// short: a file larger than the procedure's buffer is refused with its size.
class FirmwareFile {
public:
    // The buffers of the dialog's buttons.
    static constexpr std::size_t kIndexerLimit = 500'000;
    static constexpr std::size_t kBiosLimit = 500'000;
    static constexpr std::size_t kSystemLimit = 2'000'000;

    // The bytes of `path`; nullopt with the operator's message in `message`
    // when it cannot be read, is empty or is larger than `limit`.
    static std::optional<std::string> read(const std::filesystem::path& path, std::size_t limit,
                                           std::string& message);

    // The mark of a VKL firmware file: the 8 bytes that start 25 bytes before
    // its end read "AAAAAAAA" (the data of the last data record before the
    // end-of-file record). Trailing Ctrl-Z bytes are not counted; lower-case
    // digits are accepted.
    static bool hasVklMark(std::string_view file);
};

} // namespace quendal
