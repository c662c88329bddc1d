#pragma once

#include <QString>

#include <filesystem>
#include <optional>
#include <string>

class QCloseEvent;
class QWidget;

namespace quendal {
class Operator;
class TextDocument;
} // namespace quendal

namespace quendal::gui {

// The save dialog for a document that has no file yet: proposes its title,
// offers the kind's filter and adds the kind's extension to a bare name.
class SavePathDialog {
public:
    static std::optional<std::filesystem::path> ask(QWidget* parent, const std::string& title,
                                                    const QString& filter,
                                                    const std::string& extension);

    // Before an editor of `document` closes: asks to save a modified one
    // (this dialog for one without a file) and accepts or ignores `event`.
    static void confirmClose(QWidget* editor, TextDocument& document, Operator& op,
                             const QString& filter, const std::string& extension,
                             QCloseEvent* event);
};

} // namespace quendal::gui
