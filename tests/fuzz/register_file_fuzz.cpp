// A register file (".are"): values of register 1, 2 … one per line, then a
// "$<register>,1" header and the comment for each register that has one. It
// is opened in the register editor and saved. Property: a saved file opens
// again with the same values and comments, and saves to the same bytes.
#include "app/app_state.h"
#include "documents/register_doc.h"
#include "documents/register_view.h"
#include "fuzz_bytes.h"
#include "grid/cell_table.h"
#include "scratch_folder.h"

namespace {

using namespace quendal;

struct OpenedSet {
    CRegisterDoc doc;
    CellTable grid{1, 3};
    CRegisterView view{doc, grid};

    explicit OpenedSet(const std::filesystem::path& file) {
        AppState state;
        fuzz::require(doc.loadFile(file), "reading the file back");
        view.open(state);
    }

    std::vector<std::string> comments() const {
        std::vector<std::string> list;
        for (int row = 1; row <= view.rowCount(); ++row)
            list.push_back(view.comment(row));
        return list;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzBytes in(data, size);
    const auto& folder = fuzz::ScratchFolder::instance();

    OpenedSet first(folder.file("in.are", in.rest()));
    const auto savedPath = folder.path("saved.are");
    fuzz::require(first.doc.saveFile(savedPath), "saving the set");
    const std::string saved = first.doc.contentToSave();

    OpenedSet second(savedPath);
    fuzz::require(second.view.values() == first.view.values(), "values of the saved set");
    fuzz::require(second.comments() == first.comments(), "comments of the saved set");
    fuzz::require(second.doc.contentToSave() == saved, "saved set saves back unchanged");
    return 0;
}
