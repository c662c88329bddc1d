// A program file (".apr"): program lines, then the comment section of "$"
// blocks. The file is opened in the program editor and saved the way the
// operator saves it. Properties: the indexed load and the load into line
// lists agree, and a saved file opens and saves again to the same program
// with the same comments.
#include "documents/program_file_format.h"
#include "documents/quendal_comm_doc.h"
#include "documents/quendal_comm_view.h"
#include "fuzz_bytes.h"
#include "grid/cell_table.h"
#include "recording_grid_control.h"
#include "scripted_operator.h"

#include <map>

namespace {

using namespace quendal;

// Opens an editor on the document and returns what saving it writes.
std::string openAndSave(CQuendalCommDoc& doc, ControllerType type) {
    CellTable grid{2, 3};
    test::RecordingGridControl control{grid};
    test::ScriptedOperator op;
    CQuendalCommView view(doc, grid, control, op, type);
    control.attach(&view);
    view.openFromDocument();
    return doc.contentToSave();
}

std::string loadAndSave(std::string_view bytes, ControllerType type) {
    CQuendalCommDoc doc;
    doc.loadText(bytes);
    return openAndSave(doc, type);
}

// What a saved file holds: the program lines and the comment of each row.
// Line breaks at the end of a comment are left out: a comment that ends with
// one is written without an extra empty line (a typed trailing break), so a
// comment's empty last lines do not survive saving.
struct Program {
    std::vector<std::string> lines;
    std::map<int, std::string> comments;
    bool operator==(const Program&) const = default;
};

Program programOf(std::string_view file) {
    TextDocument lists;
    lists.loadText(file);
    Program program{lists.lines, {}};
    const int rows = static_cast<int>(lists.lines.size());
    for (auto& block : ProgramFileFormat::decodeComments(lists.commentSection, rows)) {
        std::string text = std::move(block.text);
        while (text.ends_with("\r\n"))
            text.resize(text.size() - 2);
        if (text.empty())
            program.comments.erase(block.row);
        else
            program.comments[block.row] = std::move(text);
    }
    return program;
}

std::string loadListsAndSave(std::string_view bytes, ControllerType type) {
    TextDocument lists;
    lists.loadText(bytes);
    CQuendalCommDoc doc;
    doc.lines = lists.lines;
    doc.commentSection = lists.commentSection;
    return openAndSave(doc, type);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzBytes in(data, size);
    const auto type = static_cast<ControllerType>(in.choose(3));
    const std::string_view file = in.rest();

    CQuendalCommDoc doc;
    doc.loadText(file);
    TextDocument lists;
    lists.loadText(file);
    fuzz::require(doc.loadedText().lines() == lists.lines, "program lines of both loads");
    fuzz::require(doc.loadedText().commentSection() == lists.commentSection,
                  "comment section of both loads");
    fuzz::require(doc.contentToSave() == doc.loadedText().render(), "save without editor");

    const std::string saved = loadAndSave(file, type);
    fuzz::require(saved == loadListsAndSave(file, type), "saved bytes of both loads");
    fuzz::require(programOf(loadAndSave(saved, type)) == programOf(saved),
                  "saved file saves back to the same program");
    return 0;
}
