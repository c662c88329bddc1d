/*
 * Tests the confirmation shown before a program document closes. Each case builds a document and
 * may save it to a path. It then sets the document's modified flag, scripts the operator's answer,
 * and calls DocumentSaver::confirmClose with a callback that supplies a save path. The checks
 * cover whether the close goes ahead, how many questions and error messages the operator saw,
 * whether the modified flag was cleared, and whether the saved file exists. A second test checks
 * how a typed file name gets the document's extension.
 */
#include "documents/document_saver.h"
#include "documents/quendal_comm_doc.h"
#include "scripted_operator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace quendal {
namespace {

namespace fs = std::filesystem;

TEST(DocumentSaver, ModifiedDocumentIsOfferedForSavingBeforeClose) {
    const fs::path dir =
        fs::temp_directory_path() / ("quendal_prompt_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // A regular file named "plain" lets the last case aim at "plain/f.apr", a path below a file
    // rather than a folder, so its save cannot succeed.
    std::ofstream(dir / "plain") << "x";

    struct Case {
        const char* name;
        bool modified;
        // At most one answer is queued per case, so at most one question can be answered.
        std::optional<Answer> answer; // nullopt: no question expected
        fs::path path;                // where the document lives ("" = never saved)
        std::optional<fs::path> asked;
        bool closes;
        bool saved;
        bool errorShown;
    };
    const Case cases[] = {
        {"unmodified closes quietly", false, std::nullopt, dir / "a.apr", {}, true, false, false},
        {"No discards", true, Answer::No, dir / "b.apr", {}, true, false, false},
        {"Cancel keeps it open", true, Answer::Cancel, dir / "c.apr", {}, false, false, false},
        {"Yes saves to its file", true, Answer::Yes, dir / "d.apr", {}, true, true, false},
        {"Yes on a new document asks for a name", true, Answer::Yes, "", dir / "e.apr", true, true,
         false},
        {"Yes, name dialog cancelled", true, Answer::Yes, "", std::nullopt, false, false, false},
        {"Yes, save fails: stays open",
         true,
         Answer::Yes,
         dir / "plain" / "f.apr",
         {},
         false,
         false,
         true},
    };
    for (const Case& c : cases) {
        CQuendalCommDoc doc;
        doc.lines = {"G1"};
        if (!c.path.empty())
            doc.saveFile(c.path); // may fail for the last case: then path stays empty
        doc.setModified(c.modified);
        doc.setTitle(c.name);
        test::ScriptedOperator op;
        if (c.answer)
            op.answers.push_back(*c.answer);
        // For a document that was never saved, the target is the name the dialog returns, or an
        // empty path when the dialog is cancelled.
        const fs::path target = c.path.empty() ? c.asked.value_or("") : c.path;
        bool askedForPath = false;
        const bool closes = DocumentSaver::confirmClose(doc, op, [&]() {
            askedForPath = true;
            // For a new document this returns c.asked, where nullopt stands for a cancelled name
            // dialog; otherwise it returns the document's own path.
            return c.path.empty() ? c.asked : target;
        });
        EXPECT_EQ(closes, c.closes) << c.name;
        EXPECT_EQ(op.questions.size(), c.answer ? 1u : 0u) << c.name;
        // The flag stays set unless the document was unmodified from the start or the save went
        // through.
        EXPECT_EQ(!doc.isModified(), !c.modified || c.saved) << c.name;
        EXPECT_EQ(op.messages.size(), c.errorShown ? 1u : 0u) << c.name;
        if (c.path.empty() && c.answer == Answer::Yes) {
            EXPECT_TRUE(askedForPath) << c.name;
        }
        if (c.saved) {
            EXPECT_TRUE(fs::exists(target)) << c.name;
        }
    }
    fs::remove_all(dir);
}

TEST(DocumentSaver, NameTypedWithoutExtensionGetsTheDocumentsOne) {
    const std::pair<fs::path, fs::path> cases[] = {
        {"/home/op/prog", "/home/op/prog.apr"},
        {"/home/op/prog.apr", "/home/op/prog.apr"},
        {"/home/op/prog.APR", "/home/op/prog.APR"},
        {"/home/op/prog.v2", "/home/op/prog.v2"},
        {"/home/op.d/prog", "/home/op.d/prog.apr"},
        {"/home/op/.hidden", "/home/op/.hidden"},
    };
    // The extension is added only when the typed name has none. An existing one stays, whatever
    // its case or text. A dot in a folder name does not count, and a name that starts with a dot,
    // like ".hidden", is left alone.
    for (const auto& [typed, saved] : cases)
        EXPECT_EQ(DocumentSaver::withDefaultExtension(typed, CQuendalCommDoc::Extension), saved)
            << typed;
}

} // namespace
} // namespace quendal
