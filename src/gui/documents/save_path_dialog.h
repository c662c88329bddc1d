#pragma once

#include <QString>

#include <filesystem>
#include <optional>
#include <string>

class QWidget;

namespace quendal::gui {

// The save dialog for a document that has no file yet: proposes its title,
// offers the kind's filter and adds the kind's extension to a bare name.
class SavePathDialog {
public:
    static std::optional<std::filesystem::path> ask(QWidget* parent, const std::string& title,
                                                    const QString& filter,
                                                    const std::string& extension);
};

} // namespace quendal::gui
