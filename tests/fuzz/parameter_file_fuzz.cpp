// A parameter file (".apa"): values axis by axis, then one "$" description
// block per parameter number. It is opened in the parameter editor and saved
// as the operator saves it. Property: a saved file opens again, with the same
// values, and saves to the same bytes.
#include "app/app_state.h"
#include "description_format.h"
#include "documents/parameter_doc.h"
#include "documents/parameter_view.h"
#include "fuzz_bytes.h"
#include "grid/cell_table.h"
#include "scratch_folder.h"
#include "scripted_operator.h"

namespace {

using namespace quendal;

struct OpenedSet {
    CParameterDoc doc;
    CellTable grid{1, 3};
    CParameterView view{doc, grid};
    test::ScriptedOperator op;
    bool opened = false;

    OpenedSet(const std::filesystem::path& file, ControllerType type) {
        AppState state;
        opened = doc.loadFile(file) && view.open(state, type, std::nullopt, op);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzBytes in(data, size);
    const auto type = static_cast<ControllerType>(in.choose(3));
    const unsigned edit = in.choose(4);
    const auto& folder = fuzz::ScratchFolder::instance();

    OpenedSet first(folder.file("in.apa", in.rest()), type);
    if (!first.opened || !fuzz::descriptionsFitTheFormat(first.view))
        return 0;
    // The editor's commands that change the shape of the set.
    if (edit == 1)
        first.view.addParameterSet();
    if (edit == 2)
        first.view.removeParameterSet();
    const auto savedPath = folder.path("saved.apa");
    fuzz::require(first.doc.saveFile(savedPath), "saving the set");
    const std::string saved = first.doc.contentToSave();

    OpenedSet second(savedPath, type);
    fuzz::require(second.opened, "a saved set opens again");
    fuzz::require(second.view.values() == first.view.values(), "values of the saved set");
    fuzz::require(second.view.parametersPerAxis() == first.view.parametersPerAxis(),
                  "parameters per axis of the saved set");
    fuzz::require(second.doc.contentToSave() == saved, "saved set saves back unchanged");
    return 0;
}
