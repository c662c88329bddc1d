/*
 * Loads the loader file for a BIOS load stage from the data search folders. The bytes are returned
 * only when the file is found, readable and exactly the stage's length; in every other case a
 * translated message is built with formatText and nullopt is returned.
 */
#include "transfer/bios_loader_files.h"

#include "app/data_files.h"
#include "app/firmware_string_ids.h"
#include "app/string_table.h"

#include <fstream>
#include <iterator>

namespace quendal {

const char* BiosLoaderFiles::fileName(Stage stage) {
    // Any stage other than First maps to the second-stage file.
    return stage == Stage::First ? "Loader/qra_urloader.bin" : "Loader/qra_bootstrap.bin";
}

std::size_t BiosLoaderFiles::length(Stage stage) {
    return stage == Stage::First ? kFirstStageBytes : kSecondStageBytes;
}

std::optional<std::string> BiosLoaderFiles::load(Stage stage, std::string& message) {
    const std::string name =
        tr(stage == Stage::First ? sid::LoaderStage1Name : sid::LoaderStage2Name);
    const auto path = findDataFile(fileName(stage));
    if (!path) {
        // Lists the searched folders, separated by commas, so the message shows where the file was
        // looked for.
        std::string folders;
        for (const auto& folder : dataSearchFolders())
            folders += (folders.empty() ? "" : ", ") + folder.string();
        message = formatText(tr(sid::LoaderFileMissing),
                             {name, fileName(stage), std::to_string(length(stage)), folders});
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    // The file is read whole in binary mode, so no byte is changed on the way in.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened leaves the stream failed without end of file, and it is
    // reported here.
    if (!in.good() && !in.eof()) {
        message = formatText(tr(sid::FirmwareCannotOpen), {path->string(), "read error"});
        return std::nullopt;
    }
    // The length must match exactly: 31 or 33 bytes for the first stage are both refused.
    if (bytes.size() != length(stage)) {
        message = formatText(
            tr(sid::LoaderFileWrongLength),
            {name, path->string(), std::to_string(bytes.size()), std::to_string(length(stage))});
        return std::nullopt;
    }
    return bytes;
}

} // namespace quendal
