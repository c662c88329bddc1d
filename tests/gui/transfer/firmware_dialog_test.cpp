// The firmware update dialog, opened by its command, loading the simulated
// VKL controller's indexers on a pseudo-terminal; and its QRA/WRA form.
#include "app/command_ids.h"
#include "app/file_dialogs.h"
#include "app/firmware_string_ids.h"
#include "app/main_frame.h"
#include "app/message_boxes.h"
#include "app/qsettings_profile_store.h"
#include "app/quendal_comm_app.h"
#include "app/simulated_controller.h"
#include "../desktop_on_simulator.h"
#include "firmware_test_files.h"
#include "sim_bus.h"
#include "transfer/c_dlg_fw_update.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fstream>

using namespace quendal;

class FirmwareDialogTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Records every message box text; each one is answered Ok.
    QStringList m_questions;
    std::unique_ptr<SimulatedController> m_controller;
    std::unique_ptr<CQuendalCommApp> m_app;

    void startApp(ControllerType type) {
        m_controller = std::make_unique<SimulatedController>(type);
        std::string error;
        QVERIFY2(m_controller->start(error), error.c_str());
        m_app = test::startDesktopOn(*m_controller, type, m_dir.filePath("settings.ini"), 1);
        QVERIFY(m_app->link().portOpen);
        // The responder is installed after the desktop is up, and before any command or dialog
        // runs.
        MessageBoxes::setResponder([this](const QString& text, Buttons, MessageIcon) {
            m_questions << text;
            return Answer::Ok;
        });
    }
    // Writes a VKL hex file built by the test helpers into the temporary directory and returns its
    // path, which the file dialog responder hands to the dialog.
    QString writeHex() {
        const QString path = m_dir.filePath("indexer.hex");
        std::ofstream(path.toStdString(), std::ios::binary)
            << test::vklHexFile(test::patternBytes(0x68000, 0x1000), 0x7FFF0);
        return path;
    }

private slots:
    // There is no init slot: responders and recorded questions are reset here after every test.
    void cleanup() {
        m_app.reset();
        m_controller.reset();
        FileDialogs::setResponder({});
        MessageBoxes::setResponder({});
        m_questions.clear();
    }

    void theCommandOpensTheDialogWhichLoadsBothIndexers() {
        startApp(ControllerType::Vkl);
        const QString file = writeHex();
        QString filter;
        // Records the filter the dialog asks with and answers with the hex file.
        FileDialogs::setResponder([&](const FileDialogs::Request& request) {
            filter = request.filter;
            return file;
        });
        bool ran = false;
        QString counter;
        QString caption;
        FirmwareState state1 = FirmwareState::Nothing;
        QString text2;
        // A zero-delay timer runs once the event loop turns inside runCommand, while the dialog is
        // up. The lambda drives the dialog from there and rejects it so runCommand can return.
        QTimer::singleShot(0, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<CDlgFWUpdate*>(widget);
                    dialog && dialog->isVisible()) {
                    dialog->update().setWaits({{}, {}, {}, {}});
                    caption = dialog->windowTitle();
                    QVERIFY(dialog->button(sid::LoadIndexer1));
                    QVERIFY(!dialog->button(sid::DeleteBiosAndLoad));
                    // The values read right after click() are the ones the test expects at the
                    // end, so the load has finished by the time click() returns.
                    dialog->button(sid::DeleteAndLoadIndexers)->click();
                    ran = true;
                    counter = dialog->counter()->text();
                    state1 = dialog->state(FirmwareItem::Indexer1);
                    text2 = dialog->textLabel(FirmwareItem::Indexer2)->text();
                    QVERIFY(!dialog->progress()->isVisible());
                    QVERIFY(dialog->button(sid::LoadSystemButton)->isEnabled());
                    dialog->reject();
                }
        });
        QVERIFY(m_app->mainFrame()->runCommand(cmd::FirmwareUpdate));
        // ran shows the dialog was actually found and driven, not just that the command returned
        // true.
        QVERIFY(ran);
        QCOMPARE(caption, QString("Firmwareupdate VKL"));
        QVERIFY2(filter.contains("*.HEX"), qPrintable(filter));
        // The reset prompt is the only message box the whole load shows.
        QCOMPARE(m_questions, QStringList{"Press the push-button Reset on the controller, please"});
        QCOMPARE(counter, QString("Download complete"));
        QCOMPARE(state1, FirmwareState::Success);
        QCOMPARE(text2, QString("Ok!"));
        const auto lock = m_controller->bus().lock();
        QVERIFY(m_controller->bus().controller(0).xIndexerText.starts_with("IDX firmware CRC "));
        QVERIFY(m_controller->bus().controller(0).yIndexerText.starts_with("IDX firmware CRC "));
    }

    void aBadFileLeavesTheControllerAlone() {
        startApp(ControllerType::Vkl);
        const QString path = m_dir.filePath("bad.hex");
        // This one-record file is not accepted as a system file; the dialog reports "No
        // Systemfile!".
        std::ofstream(path.toStdString(), std::ios::binary) << ":0400100001020304E3\r\n";
        FileDialogs::setResponder([&](const FileDialogs::Request&) { return path; });
        // Built directly rather than through the command, so the test drives it without a timer.
        CDlgFWUpdate dialog(*m_app, m_app->mainFrame());
        dialog.show();
        dialog.button(sid::DeleteSystemAndLoad)->click();
        QCOMPARE(m_questions.size(), 1);
        QVERIFY2(m_questions.front().startsWith("No Systemfile!"), qPrintable(m_questions.front()));
        QCOMPARE(dialog.state(FirmwareItem::System), FirmwareState::Nothing);
        std::string reply;
        // The controller still answers IVR with its usual version string after the refused load.
        QVERIFY(m_app->link().SendCommand("IVR", reply, false));
        QCOMPARE(QString::fromStdString(reply), QString("VKL-2 V5.04 SIM"));
    }

    // The QRA/WRA form offers the BIOS button and its stages. It has no indexer button, and
    // textLabel returns null for the indexer item it lacks.
    void qraShowsTheBiosStages() {
        startApp(ControllerType::QraWra);
        CDlgFWUpdate dialog(*m_app, m_app->mainFrame());
        QCOMPARE(dialog.windowTitle(), QString("Firmwareupdate QRA/WRA"));
        QVERIFY(dialog.button(sid::DeleteBiosAndLoad));
        QVERIFY(!dialog.button(sid::LoadIndexer1));
        QCOMPARE(dialog.textLabel(FirmwareItem::Urloader)->text(), QString("Urloader"));
        QCOMPARE(dialog.textLabel(FirmwareItem::TransmissionComplete)->text(),
                 QString("Transmission complete"));
        QVERIFY(!dialog.textLabel(FirmwareItem::Indexer1));
    }
};

QTEST_MAIN(FirmwareDialogTest)
#include "firmware_dialog_test.moc"
