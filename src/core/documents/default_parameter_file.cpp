/*
 * Names and finds the default parameter file for a controller family and language. It splits such
 * a file into trimmed value lines and the description lines that start at the first "$" line.
 */
#include "documents/default_parameter_file.h"

#include "app/data_files.h"
#include "documents/text_document.h"
#include "documents/text_file.h"

namespace quendal {

std::filesystem::path DefaultParameterFile::relativePath(ControllerType type, Language language) {
    std::string name = language == Language::German ? "D" : "E";
    switch (type) {
    case ControllerType::QraWra:
        name += "_QRA.PAR";
        break;
    case ControllerType::Vkl:
        name += "_VKL.PAR";
        break;
    case ControllerType::PrqAlpha:
        name += "_Alpha.PAR";
        break;
    }
    return std::filesystem::path("Parameter") / name;
}

std::optional<std::filesystem::path> DefaultParameterFile::locate(ControllerType type,
                                                                  Language language) {
    return findDataFile(relativePath(type, language));
}

bool DefaultParameterFile::read(const std::filesystem::path& path,
                                std::vector<std::string>& values,
                                std::vector<std::string>& descriptions) {
    std::vector<std::string> lines;
    std::string error;
    if (!readTextLines(path, lines, error))
        return false;
    values.clear();
    descriptions.clear();
    bool inDescriptions = false;
    for (std::string& line : lines) {
        if (inDescriptions) {
            descriptions.push_back(std::move(line));
            continue;
        }
        std::string trimmed = TextDocument::trimBlanks(line);
        // Example: the lines "  100 ", "", "$Speed", " x" give the values "100" and "" and the
        // descriptions "$Speed" and " x". Once set, the flag never turns back.
        inDescriptions = !trimmed.empty() && trimmed.front() == '$';
        (inDescriptions ? descriptions : values).push_back(std::move(trimmed));
    }
    return true;
}

} // namespace quendal
