/*
 * Tests parameter files: reading "$n,count" description blocks, the shipped default parameter
 * files for each controller family and language, and the lookup of data files. It also tests the
 * parameter view and document, which show values in a grid with labels such as "1P1", descriptions
 * and drop-downs. TempDir gives each test its own folder under /tmp, made by mkdtemp and removed
 * on destruction. ParameterEditor bundles a document, application state, a scripted operator and a
 * grid with a view on them. Most view tests open the view, then read rows back through label,
 * value and description, or save the document and compare its bytes.
 */
#include "app/data_files.h"
#include "app/string_ids.h"
#include "app/string_table.h"
#include "documents/default_parameter_file.h"
#include "documents/parameter_descriptions.h"
#include "documents/parameter_doc.h"
#include "documents/parameter_view.h"
#include "documents/text_document.h"
#include "documents/text_file.h"
#include "grid/cell_table.h"
#include "scripted_operator.h"
#include "app/app_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace quendal {
namespace {

using test::ScriptedOperator;

// Splits text into lines the way a text document does, so the description tests give the reader
// the same lines a loaded file would.
std::vector<std::string> lines(std::string_view text) {
    return TextDocument::splitLines(text);
}

class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // array, not a string literal.
        char pattern[] = "/tmp/quendal-params-XXXXXX";
        m_path = ::mkdtemp(pattern);
    }
    ~TempDir() { std::filesystem::remove_all(m_path); }
    // Writes the bytes in binary mode so CR LF line ends reach the file exactly as given, then
    // returns the full path.
    std::filesystem::path file(const std::string& name, std::string_view bytes) const {
        const auto path = m_path / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Reads the whole file as raw bytes so tests can compare exact contents, line ends included.
std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// --- description blocks -------------------------------------------------

TEST(ParameterDescriptions, ReadsBlocksInOrderIgnoringTheNumberBeforeTheComma) {
    std::string error;
    // The three headers give parameters 1, 2 and 3 in the order they appear, whatever their first
    // numbers are. Their counts take 2, 1 and 0 lines. Lines of a block are joined with CR LF, and
    // the leading blank of " second" is kept.
    const auto d = ParameterDescriptions::read(
        lines("$7,2\r\nfirst\r\n second\r\n$1,1\r\nonly\r\n$9,0\r\n"), "f.apa", error);
    ASSERT_TRUE(d) << error;
    ASSERT_EQ(d->parametersPerAxis(), 3);
    EXPECT_EQ(d->text(1), "first\r\n second");
    EXPECT_EQ(d->text(2), "only");
    EXPECT_EQ(d->text(3), "");
}

TEST(ParameterDescriptions, TenLineBlockCountsOnlyItsLastDigit) {
    std::string text = "$1,10\r\n";
    for (int i = 1; i <= 10; ++i)
        text += "line" + std::to_string(i) + "\r\n";
    text += "$2,1\r\nsecond\r\n";
    std::string error;
    const auto d = ParameterDescriptions::read(lines(text), "f.apa", error);
    ASSERT_TRUE(d) << error;
    ASSERT_EQ(d->parametersPerAxis(), 2);
    // "$1,10" announces 0 lines; the next header is taken one entry further,
    // which is "line1" whose last character announces 1 line.
    EXPECT_EQ(d->text(1), "");
    EXPECT_EQ(d->text(2), "line2");
}

TEST(ParameterDescriptions, RefusesSectionsThatCannotDescribeParameters) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    } cases[] = {
        {"no headers", "one\r\ntwo\r\n", "no parameter descriptions"},
        {"empty", "", "no parameter descriptions"},
        {"block too long", "$1,1\r\na\r\n$2,3\r\nb\r\n", "parameter 2 announces 3 lines, only 1"},
    };
    // The expected phrases are English, so the string table is switched to English while the
    // errors are built.
    StringTable::instance().setLanguage(Language::English);
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParameterDescriptions::read(lines(c.text), "/x/broken.apa", error)) << c.name;
        // Every refusal names the file it came from, here "/x/broken.apa".
        EXPECT_NE(error.find("/x/broken.apa"), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    }
    // German is set again so that tests after this one see that language.
    StringTable::instance().setLanguage(Language::German);
}

// --- default files ------------------------------------------------------

TEST(DefaultParameterFiles, EveryFamilyAndLanguageIsShippedAndWellFormed) {
    struct Family {
        ControllerType type;
        const char* suffix;
    } families[] = {{ControllerType::QraWra, "_QRA.PAR"},
                    {ControllerType::Vkl, "_VKL.PAR"},
                    {ControllerType::PrqAlpha, "_Alpha.PAR"}};
    // For each family, English is read first and its values are kept, so the German file's values
    // can be compared with them.
    for (const Family& f : families) {
        std::vector<std::string> english;
        for (Language language : {Language::English, Language::German}) {
            // The file name is "D" or "E" for the language followed by the family suffix, for
            // example "E_VKL.PAR".
            const auto rel = DefaultParameterFile::relativePath(f.type, language);
            EXPECT_EQ(rel.filename().string(),
                      std::string(language == Language::German ? "D" : "E") + f.suffix);
            const auto path = DefaultParameterFile::locate(f.type, language);
            ASSERT_TRUE(path) << rel;
            const std::string bytes = readBytes(*path);
            // CR LF everywhere, no bare LF.
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                if (bytes[i] == '\n') {
                    ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << rel << " at " << i;
                }
            }
            std::vector<std::string> values, descriptions;
            // read splits the file into value lines and description lines. A shipped file must
            // give one value and one non-empty description block for each parameter of the family.
            ASSERT_TRUE(DefaultParameterFile::read(*path, values, descriptions));
            const int count = parameterCountOf(f.type);
            EXPECT_EQ(static_cast<int>(values.size()), count) << rel;
            std::string error;
            const auto d = ParameterDescriptions::read(descriptions, rel.string(), error);
            ASSERT_TRUE(d) << error;
            EXPECT_EQ(d->parametersPerAxis(), count) << rel;
            for (int p = 1; p <= count; ++p)
                EXPECT_FALSE(d->text(p).empty()) << rel << " parameter " << p;
            if (language == Language::English) {
                english = values;
            } else {
                // Only the descriptions may differ between languages; the values must be
                // identical.
                EXPECT_EQ(values, english) << "German and English values differ for " << f.suffix;
            }
        }
    }
}

TEST(DefaultParameterFiles, GermanTextIsLatin1AndVklFrequenciesAreOfferedChoices) {
    const auto german = DefaultParameterFile::locate(ControllerType::Vkl, Language::German);
    ASSERT_TRUE(german);
    const std::string bytes = readBytes(*german);
    // The German text must be stored as single 8-bit bytes. The known phrase is searched for with
    // its one-byte character, and the lead byte of a two-byte UTF-8 sequence must not appear at
    // all.
    EXPECT_NE(bytes.find("Endschalterpolarit\xE4t"), std::string::npos);
    EXPECT_EQ(bytes.find("\xC3"), std::string::npos) << "UTF-8 sequence in an 8-bit file";

    std::vector<std::string> values, descriptions;
    ASSERT_TRUE(DefaultParameterFile::read(*german, values, descriptions));
    const auto& choices = CParameterView::frequencyChoices();
    // Parameters 7, 9 and 15 are the drop-down rows of this family. Their defaults, at zero-based
    // index p - 1, must be among the offered frequencies, or the drop-down could not show them.
    for (int p : {7, 9, 15})
        EXPECT_NE(std::find(choices.begin(), choices.end(), values[p - 1]), choices.end())
            << "parameter " << p << " = " << values[p - 1];
}

TEST(DataFiles, FoundNextToTheExecutableBeforeTheSourceTree) {
    const auto relative = std::filesystem::path("Parameter") / "quendal-lookup-test.PAR";
    // A file placed in the executable's folder under the same relative path is found before any
    // other location.
    const auto beside = executableDir() / relative;
    std::filesystem::create_directories(beside.parent_path());
    std::ofstream(beside) << "x";
    EXPECT_EQ(findDataFile(relative), beside);
    std::filesystem::remove(beside);
    // Once the copy is removed, that test name exists nowhere, so the lookup finds nothing. A
    // shipped default file is still found.
    EXPECT_FALSE(findDataFile(relative));
    EXPECT_TRUE(findDataFile(DefaultParameterFile::relativePath(ControllerType::Vkl,
                                                                Language::English)));
}

TEST(DataFiles, AConfiguredDataFolderIsTheOnlyOneSearched) {
    char pattern[] = "/tmp/quendal-data-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(pattern);
    const auto relative = DefaultParameterFile::relativePath(ControllerType::Vkl, Language::English);
    ::setenv("QUENDAL_DATA_DIR", dir.c_str(), 1);
    EXPECT_FALSE(findDataFile(relative)); // not taken from the source tree
    std::filesystem::create_directories((dir / relative).parent_path());
    std::ofstream(dir / relative) << "x";
    EXPECT_EQ(findDataFile(relative), dir / relative);
    ::unsetenv("QUENDAL_DATA_DIR");
    std::filesystem::remove_all(dir);
}

// --- document and view ---------------------------------------------------

struct ParameterEditor {
    // Members are built in declaration order, so doc and grid exist before the view that is
    // constructed on them. The grid starts with one row, the header, and three columns.
    CParameterDoc doc;
    AppState state;
    ScriptedOperator op;
    CellTable grid{1, 3};
    CParameterView view{doc, grid};
};

TEST(ParameterView, NewVklDocumentShowsTheDefaultsWithDropDowns) {
    ParameterEditor e;
    ASSERT_TRUE(e.view.open(e.state, ControllerType::Vkl, Language::English, e.op));
    // This family has 49 parameters per axis, so one axis fills rows 1 to 49, labelled "1P1" to
    // "1P49".
    ASSERT_EQ(e.view.rowCount(), 49);
    EXPECT_EQ(e.view.label(1), "1P1");
    EXPECT_EQ(e.view.label(49), "1P49");
    EXPECT_EQ(e.view.value(7), "400000");
    EXPECT_EQ(e.view.value(14), "20000");
    EXPECT_NE(e.view.description(3).find("jog distance"), std::string::npos);
    for (int row = 1; row <= 49; ++row)
        EXPECT_EQ(e.view.isDropDown(row), row == 7 || row == 9 || row == 15) << row;
    const auto& choices = CParameterView::frequencyChoices();
    // The first two entries differ by 4000, and 600 × 4000 gives the last one, 2400000.
    ASSERT_EQ(choices.size(), 600u);
    EXPECT_EQ(choices.front(), "4000");
    EXPECT_EQ(choices[1], "8000");
    EXPECT_EQ(choices.back(), "2400000");
    EXPECT_FALSE(e.doc.isModified());
    EXPECT_FALSE(e.view.canRemoveParameterSet());
    // The grid: header row, drop-down cells with the shared list, read-only descriptions.
    EXPECT_EQ(e.grid.rowCount(), 50);
    EXPECT_EQ(e.grid.text(0, 1), tr(sid::ParameterHeader));
    EXPECT_EQ(e.grid.cell(9, 1).type, CellType::DropDown);
    EXPECT_EQ(e.grid.cell(9, 1).choices->size(), 600u);
    EXPECT_EQ(e.grid.cell(8, 1).type, CellType::SingleLine);
    EXPECT_EQ(e.grid.cell(8, 1).format.horizontal, HorizontalAlign::Right);
    EXPECT_TRUE(e.grid.cell(8, 2).readOnly);
    EXPECT_TRUE(e.grid.cell(8, 2).format.wordWrap);
    EXPECT_FALSE(e.grid.cell(8, 1).readOnly);
    // Focus starts on the first value cell.
    EXPECT_EQ(e.grid.focusRow(), 1);
    EXPECT_EQ(e.grid.focusColumn(), 1);
}

TEST(ParameterView, OtherFamiliesHaveNoDropDowns) {
    ParameterEditor e;
    ASSERT_TRUE(e.view.open(e.state, ControllerType::QraWra, Language::German, e.op));
    // This family has 45 parameters per axis.
    EXPECT_EQ(e.view.rowCount(), 45);
    for (int row = 1; row <= 45; ++row)
        EXPECT_FALSE(e.view.isDropDown(row));
}

TEST(ParameterView, AddsUpToEightParameterSetsAndRemovesThemAgain) {
    ParameterEditor e;
    ASSERT_TRUE(e.view.open(e.state, ControllerType::PrqAlpha, Language::English, e.op));
    // With 17 parameters per axis, the added axis fills rows 18 to 34. Row 18 takes the opened
    // value of parameter 1, "400", not the "999" typed into row 1.
    e.view.setValue(1, "999"); // a new axis copies the opened values, not the grid
    ASSERT_TRUE(e.view.canAddParameterSet());
    e.view.addParameterSet();
    EXPECT_TRUE(e.doc.isModified());
    ASSERT_EQ(e.view.rowCount(), 34);
    EXPECT_EQ(e.view.label(18), "2P1");
    EXPECT_EQ(e.view.label(34), "2P17");
    EXPECT_EQ(e.view.value(18), "400");
    EXPECT_EQ(e.view.description(18), e.view.description(1));
    // Sets are added until the limit of eight axes, 8 × 17 = 136 rows. One removal takes a whole
    // axis of 17 rows away again.
    while (e.view.canAddParameterSet())
        e.view.addParameterSet();
    EXPECT_EQ(e.view.rowCount(), 8 * 17);
    EXPECT_EQ(e.view.label(8 * 17), "8P17");
    ASSERT_TRUE(e.view.canRemoveParameterSet());
    e.view.removeParameterSet();
    EXPECT_EQ(e.view.rowCount(), 7 * 17);
}

// An editor on a file that ends inside an axis: three values, two
// parameters per axis ("first", "second").
struct PartialAxisEditor : ParameterEditor {
    TempDir dir;
    PartialAxisEditor() {
        // Three values and two description blocks give two parameters per axis, so "11" starts an
        // incomplete second axis.
        EXPECT_TRUE(doc.loadFile(dir.file("odd.apa", "10\r\n20\r\n11\r\n$1,1\r\nfirst\r\n$2,1\r\nsecond\r\n")));
        // No language is given, so the view works from the loaded file's own descriptions rather
        // than a default file.
        EXPECT_TRUE(view.open(state, ControllerType::PrqAlpha, std::nullopt, op));
    }
};

// The rows of an added set continue the labels of the grid, and each takes
// the first axis's value and description of the parameter it is labelled with.
TEST(ParameterView, SetAddedAfterAPartialAxisKeepsLabelsValuesAndDescriptionsTogether) {
    PartialAxisEditor e;
    ASSERT_TRUE(e.view.canAddParameterSet());
    e.view.addParameterSet();
    // Before adding, rows 1 to 3 are 1P1 = 10, 1P2 = 20 and 2P1 = 11. Adding a set of two rows
    // gives row 4, 2P2, which takes the first axis's parameter 2 value, 20. Row 5, 3P1, takes
    // parameter 1's value, 10.
    ASSERT_EQ(e.view.rowCount(), 5);
    const struct {
        int row;
        const char* label;
        const char* value;
        const char* description;
    } rows[] = {{3, "2P1", "11", nullptr}, {4, "2P2", "20", "second"}, {5, "3P1", "10", "first"}};
    for (const auto& r : rows) {
        EXPECT_EQ(e.view.label(r.row), r.label) << r.row;
        EXPECT_EQ(e.view.value(r.row), r.value) << r.row;
        if (r.description) {
            EXPECT_EQ(e.view.description(r.row), r.description) << r.row;
        }
    }
}

// Removing the last set takes only the partial axis; the complete one stays.
TEST(ParameterView, RemovingAPartialAxisKeepsTheCompleteOnes) {
    PartialAxisEditor e;
    ASSERT_TRUE(e.view.canRemoveParameterSet());
    // Only row 3, "11", goes. The single complete axis left cannot be removed.
    e.view.removeParameterSet();
    EXPECT_EQ(e.view.values(), (std::vector<std::string>{"10", "20"}));
    EXPECT_FALSE(e.view.canRemoveParameterSet());
}

// Two VKL axes as received from the controller: values first, first + 1, ...
void receiveTwoVklAxes(AppState& state, int first) {
    state.parametersReceived = true;
    // Two axes of 49 give 98 values, first to first + 97. Starting at 0, row 50 (2P1) holds 49;
    // starting at 1000, row 98 holds 1097.
    for (int i = 0; i < 2 * 49; ++i)
        state.receivedLines.push_back(std::to_string(first + i));
}

// A received set is taken once, marks the document and fills both axes.
void expectTwoReceivedAxesShown(const ParameterEditor& e) {
    // The flag is cleared on opening, so a later open does not take the same set again.
    EXPECT_FALSE(e.state.parametersReceived);
    EXPECT_TRUE(e.doc.isModified());
    ASSERT_EQ(e.view.rowCount(), 98);
    EXPECT_EQ(e.view.axisCount(), 2);
}

TEST(ParameterView, ReceivedSetTakesItsValuesAndMarksTheDocument) {
    ParameterEditor e;
    receiveTwoVklAxes(e.state, 0);
    ASSERT_TRUE(e.view.open(e.state, ControllerType::Vkl, Language::English, e.op));
    expectTwoReceivedAxesShown(e);
    if (testing::Test::HasFatalFailure())
        return;
    EXPECT_EQ(e.view.label(50), "2P1");
    EXPECT_EQ(e.view.value(50), "49");
    EXPECT_EQ(e.view.description(50), e.view.description(1));
}

TEST(ParameterView, MissingDefaultFileClosesTheWindowWithMessage10046) {
    ParameterEditor e;
    // With no language and nothing loaded there is no default file to read, so open returns false
    // after one error message.
    EXPECT_FALSE(e.view.open(e.state, ControllerType::Vkl, std::nullopt, e.op));
    ASSERT_EQ(e.op.messages.size(), 1u);
    EXPECT_EQ(e.op.messages[0].text, tr(sid::ParameterFileNotOpened));
    EXPECT_EQ(e.op.messages[0].icon, MessageIcon::Error);
}

// Values received from the controller are not dropped for want of the
// descriptions: they are shown without them and saved with empty blocks.
TEST(ParameterView, MissingDefaultFileKeepsAReceivedSetWithoutDescriptions) {
    TempDir dir;
    ParameterEditor e;
    receiveTwoVklAxes(e.state, 1000);
    // The default path names a file that does not exist. The error is shown, but open still
    // succeeds because received values are waiting.
    ASSERT_TRUE(e.view.open(e.state, ControllerType::Vkl, dir.path() / "missing.PAR", e.op));
    ASSERT_EQ(e.op.messages.size(), 1u);
    EXPECT_EQ(e.op.messages[0].text, tr(sid::ParameterFileNotOpened));
    expectTwoReceivedAxesShown(e);
    if (testing::Test::HasFatalFailure())
        return;
    EXPECT_EQ(e.view.label(98), "2P49");
    EXPECT_EQ(e.view.value(98), "1097");
    EXPECT_EQ(e.view.description(1), "");

    const auto saved = dir.path() / "received.apa";
    ASSERT_TRUE(e.doc.saveFile(saved)) << e.doc.lastError();
    const std::string bytes = readBytes(saved);
    // The saved file starts with the received values. After the last value, 1097, come 49 blocks,
    // one for each parameter of an axis, each "$n,1" followed by an empty line.
    EXPECT_EQ(bytes.rfind("1000\r\n1001\r\n", 0), 0u);
    EXPECT_NE(bytes.find("1097\r\n$1,1\r\n\r\n$2,1\r\n"), std::string::npos);
    EXPECT_TRUE(bytes.ends_with("$49,1\r\n\r\n"));
}

TEST(ParameterView, RefusesFilesThatCannotFillTheGrid) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        // A default file with fewer values than the family's parameters.
        {"short.PAR", "1\r\n2\r\n$1,1\r\na\r\n$2,1\r\nb\r\n$3,1\r\nc\r\n"},
        {"nodesc.PAR", "1\r\n2\r\n3\r\n"},
        {"overrun.PAR", "1\r\n2\r\n3\r\n$1,1\r\na\r\n$2,4\r\nb\r\n"},
    };
    // The short file gives fewer values than described parameters. The second has values but no
    // descriptions. In the third, "$2,4" announces four lines but only one follows.
    for (const Case& c : cases) {
        ParameterEditor e;
        const auto path = dir.file(c.name, c.text);
        EXPECT_FALSE(e.view.open(e.state, ControllerType::PrqAlpha, path, e.op)) << c.name;
        ASSERT_EQ(e.op.messages.size(), 1u) << c.name;
        // The message names the refused file's path.
        EXPECT_NE(e.op.messages[0].text.find(path.string()), std::string::npos)
            << e.op.messages[0].text;
        EXPECT_EQ(e.grid.rowCount(), 1) << c.name; // nothing half-filled
    }
}

TEST(ParameterDoc, ExtensionDecidesWhetherDescriptionLinesKeepTheirBlanks) {
    TempDir dir;
    const std::string text = "  12  \r\n7\r\n$1,1\r\n  indented  \r\n$2,1\r\nplain\r\n";
    CParameterDoc apa;
    // With the ".APA" extension, description lines keep their leading and trailing blanks. Value
    // lines are trimmed either way, so "  12  " becomes "12".
    ASSERT_TRUE(apa.loadFile(dir.file("Set.APA", text)));
    EXPECT_EQ(apa.lines, (std::vector<std::string>{"12", "7"}));
    EXPECT_EQ(apa.commentSection[1], "  indented  ");
    CParameterDoc other;
    ASSERT_TRUE(other.loadFile(dir.file("Set.txt", text)));
    // Any other extension trims description lines too.
    EXPECT_EQ(other.commentSection[1], "indented");
}

TEST(ParameterDoc, SavesValuesAndOneBlockPerParameterAlsoWhenEmpty) {
    TempDir dir;
    // Two parameters described, one on two lines, the other empty.
    const auto source = dir.file("in.apa", "5\r\n6\r\n$1,2\r\n a\r\nb\r\n$2,1\r\n\r\n");
    CParameterDoc doc;
    ASSERT_TRUE(doc.loadFile(source)) << doc.lastError();
    AppState state;
    ScriptedOperator op;
    CellTable grid(1, 3);
    CParameterView view(doc, grid);
    ASSERT_TRUE(view.open(state, ControllerType::PrqAlpha, std::nullopt, op));
    doc.setModified(true);
    const auto target = dir.path() / "out.apa";
    // Saving writes the blocks back unchanged, blanks and the empty block included, and clears the
    // modified flag.
    ASSERT_TRUE(doc.saveFile(target)) << doc.lastError();
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(readBytes(target), "5\r\n6\r\n$1,2\r\n a\r\nb\r\n$2,1\r\n\r\n");
}

// A set written for another family (here two parameters per axis, two axes,
// while the selected family has 17) is saved with its own blocks, so
// that it opens again with every value on the same axis and parameter.
TEST(ParameterDoc, SetOfAnotherFamilyKeepsItsAxesWhenSavedAndOpenedAgain) {
    TempDir dir;
    const auto source = dir.file("in.apa", "5\r\n6\r\n7\r\n8\r\n$1,1\r\na\r\n$2,1\r\nb\r\n");
    std::vector<std::string> labels;
    for (int pass = 0; pass < 2; ++pass) {
        CParameterDoc doc;
        // Pass 0 opens the source and pass 1 opens the file pass 0 saved. Both must give the same
        // rows, and the final bytes must equal the source.
        ASSERT_TRUE(doc.loadFile(pass == 0 ? source : dir.path() / "out.apa")) << doc.lastError();
        AppState state;
        ScriptedOperator op;
        CellTable grid(1, 3);
        CParameterView view(doc, grid);
        ASSERT_TRUE(view.open(state, ControllerType::PrqAlpha, std::nullopt, op)) << pass;
        ASSERT_EQ(view.rowCount(), 4) << pass;
        // Two description blocks make two parameters per axis, so the four values form two axes
        // and row 3 is 2P1 = 7 with parameter 1's description "a".
        EXPECT_EQ(view.parametersPerAxis(), 2) << pass;
        EXPECT_EQ(view.label(3), "2P1") << pass;
        EXPECT_EQ(view.value(3), "7") << pass;
        EXPECT_EQ(view.description(3), "a") << pass;
        ASSERT_TRUE(doc.saveFile(dir.path() / "out.apa")) << doc.lastError();
    }
    EXPECT_EQ(readBytes(dir.path() / "out.apa"), readBytes(source));
}

// A value that begins with "$" (typed, or read from a line with a blank
// before it) is written with that blank, so that it stays a value and the
// values after it are not taken for descriptions.
TEST(ParameterDoc, ValueBeginningWithDollarStaysAValueWhenSavedAndOpenedAgain) {
    TempDir dir;
    const auto source = dir.file("in.apa", "5\r\n $6\r\n7\r\n$1,1\r\na\r\n");
    for (int pass = 0; pass < 2; ++pass) {
        CParameterDoc doc;
        ASSERT_TRUE(doc.loadFile(pass == 0 ? source : dir.path() / "out.apa")) << doc.lastError();
        AppState state;
        ScriptedOperator op;
        CellTable grid(1, 3);
        CParameterView view(doc, grid);
        ASSERT_TRUE(view.open(state, ControllerType::PrqAlpha, std::nullopt, op)) << pass;
        // On reading, " $6" loses its blank and becomes "$6". Pass 0 types "$7" into row 3, which
        // pass 1 reads back.
        EXPECT_EQ(view.values(), (std::vector<std::string>{"5", "$6", pass == 0 ? "7" : "$7"}))
            << pass;
        if (pass == 0)
            view.setValue(3, "$7");
        ASSERT_TRUE(doc.saveFile(dir.path() / "out.apa")) << doc.lastError();
    }
    // Both values that begin with "$" are written after one blank, so the "$1,1" line is still the
    // first line taken as a header.
    EXPECT_EQ(readBytes(dir.path() / "out.apa"), "5\r\n $6\r\n $7\r\n$1,1\r\na\r\n");
}

// A folder given by name (command line, dropped on the window) is refused
// with the reason, by the documents and by the reader of a file to send.
TEST(ParameterDoc, AFolderIsRefusedNotRead) {
    TempDir dir;
    CParameterDoc doc;
    // Both the document and readTextLines refuse a folder; the document's error names it.
    EXPECT_FALSE(doc.loadFile(dir.path()));
    EXPECT_NE(doc.lastError().find(dir.path().string()), std::string::npos) << doc.lastError();
    std::vector<std::string> lines;
    std::string error;
    EXPECT_FALSE(readTextLines(dir.path(), lines, error));
    EXPECT_FALSE(error.empty());
}

TEST(ParameterDoc, TitleIsTheTransferNameOnlyForAReceivedSet) {
    AppState state;
    CParameterDoc doc;
    // Without a received set, the given name is the title.
    doc.setTitle("Parame1", state);
    EXPECT_EQ(doc.title(), "Parame1");
    state.parametersReceived = true;
    doc.setTitle("Parame2", state);
    // A received set without a transfer name still takes the given name.
    EXPECT_EQ(doc.title(), "Parame2");
    state.transferName = "SET01";
    doc.setTitle("Parame3", state);
    EXPECT_EQ(doc.title(), "SET01");
}

} // namespace
} // namespace quendal
