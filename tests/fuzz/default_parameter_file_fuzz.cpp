// A parameter description file ("Parameter/E_VKL.PAR" and the like): default
// values, then the description blocks. A new parameter document is made from
// it and saved as ".apa". Property: that file opens again with the same
// values and descriptions and saves to the same bytes.
#include "app/app_state.h"
#include "description_format.h"
#include "documents/default_parameter_file.h"
#include "documents/parameter_doc.h"
#include "documents/parameter_view.h"
#include "fuzz_bytes.h"
#include "grid/cell_table.h"
#include "scratch_folder.h"
#include "scripted_operator.h"

namespace {

using namespace quendal;

std::vector<std::string> descriptions(const CParameterView& view) {
    std::vector<std::string> list;
    for (int p = 1; p <= view.parametersPerAxis() && p <= view.rowCount(); ++p)
        list.push_back(view.description(p));
    return list;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzBytes in(data, size);
    const auto type = static_cast<ControllerType>(in.choose(3));
    const auto& folder = fuzz::ScratchFolder::instance();
    const auto defaults = folder.file("E_TEST.PAR", in.rest());

    std::vector<std::string> values;
    std::vector<std::string> blocks;
    fuzz::require(DefaultParameterFile::read(defaults, values, blocks), "reading the file");

    test::ScriptedOperator op;
    AppState state;
    CParameterDoc doc;
    CellTable grid(1, 3);
    CParameterView view(doc, grid);
    // A description file of another parameter count than the family's makes
    // a new set of the family's rows that a saved file cannot fill again;
    // the shipped files match their families.
    if (!view.open(state, type, defaults, op) || !fuzz::descriptionsFitTheFormat(view) ||
        view.parametersPerAxis() != parameterCountOf(type))
        return 0;
    const auto savedPath = folder.path("new.apa");
    fuzz::require(doc.saveFile(savedPath), "saving the new set");

    CParameterDoc again;
    CellTable againGrid(1, 3);
    CParameterView againView(again, againGrid);
    fuzz::require(again.loadFile(savedPath), "reading the saved set");
    fuzz::require(againView.open(state, type, defaults, op), "the saved set opens");
    fuzz::require(againView.values() == view.values(), "values of the saved set");
    fuzz::require(descriptions(againView) == descriptions(view), "descriptions of the saved set");
    fuzz::require(again.contentToSave() == doc.contentToSave(), "saved set saves back unchanged");
    return 0;
}
