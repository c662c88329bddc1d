// The power stage sheet and the password dialog against the simulated
// controller: what Apply, OK and Cancel send, and the password's lamps,
// masked edits and permission boxes.
#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/message_boxes.h"
#include "app/qsettings_profile_store.h"
#include "app/quendal_comm_app.h"
#include "app/simulated_controller.h"
#include "../desktop_on_simulator.h"
#include "controller_protection.h"
#include "in_process_sim.h"
#include "live/c_endstufen_settings.h"
#include "live/c_passwort.h"
#include "live/lamp_label.h"
#include "live/power_stage_sheet_dialog.h"
#include "live/text_spin_box.h"
#include "parameter_register_commands.h"
#include "parameter_register_memory.h"
#include "sim_bus.h"
#include "sim_controller.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace quendal;
using Strings = QStringList;

// Each test calls open() for the controller type it needs; init only installs the message
// responder, and cleanup destroys the app before its simulator.
class PowerDialogsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<SimulatedController> m_controller;
    std::unique_ptr<CQuendalCommApp> m_app;
    // Texts of every message box, recorded by the responder from init.
    QStringList m_shown;

    void open(ControllerType type) {
        // The old app is destroyed before the assignment below replaces the simulator it was
        // connected to.
        m_app.reset();
        m_controller = std::make_unique<SimulatedController>(type);
        std::string error;
        QVERIFY2(m_controller->start(error), error.c_str());
        m_app = test::startDesktopOn(*m_controller, type, m_dir.filePath("settings.ini"), 2057);
        // Drops the app's start-up traffic, so heard() shows only what the dialogs under test
        // send.
        clearHeard();
    }
    // Runs f on the first controller under the bus lock and returns whatever f returns, so it
    // serves both for setup and for reads.
    template <class F> auto withController(F f) {
        const auto lock = m_controller->bus().lock();
        return f(m_controller->bus().controller(0));
    }
    // The commands the controller heard, without frame and address.
    Strings heard() {
        const auto lock = m_controller->bus().lock();
        Strings texts;
        for (const std::string& text : test::InProcessSim::commandsHeardBy(m_controller->bus()))
            texts << QString::fromStdString(text);
        return texts;
    }
    void clearHeard() {
        const auto lock = m_controller->bus().lock();
        m_controller->bus().log().clear();
    }
    // Reads what the simulator stored, not what a dialog shows.
    QString parameter(int axis, int number) {
        return withController([&](sim::SimController& c) {
            return QString::fromStdString(
                sim::ParameterRegisterCommands::memoryOf(c).parameter(axis, number));
        });
    }

private slots:
    void init() {
        m_shown.clear();
        MessageBoxes::setResponder([this](const QString& text, Buttons, MessageIcon) {
            m_shown << text;
            return Answer::Ok;
        });
    }
    void cleanup() {
        m_app.reset();
        m_controller.reset();
        MessageBoxes::setResponder({});
    }

    void applySendsThePageInOrderAndOkKeepsIt() {
        open(ControllerType::QraWra);
        // The 2 gives the sheet one page per axis, hence two tabs.
        PowerStageSheetDialog sheet(m_app->link(), 2);
        QCOMPARE(sheet.tabs()->count(), 2);
        QCOMPARE(sheet.tabs()->tabText(1), QString("Axis Y"));
        QVERIFY(sheet.start());
        // start reads page 0 only: parameters 48, 40, 41, 42, 45 and 43 of axis 1.
        QCOMPARE(heard(), (Strings{"1P48R", "1P40R", "1P41R", "1P42R", "1P45R", "1P43R"}));
        CEndstufenSettings* page = sheet.page(0);
        QSlider* run = page->slider(EndstufenSettings::Run);
        // On this controller type the Run slider spans 0 to 63.
        QCOMPARE(run->maximum(), 63);
        QCOMPARE(run->tickInterval(), 5);
        QCOMPARE(page->upDown(EndstufenSettings::Resolution)->text(), QString("1/5  Step"));
        // Apply stays disabled until a value changes.
        QVERIFY(!sheet.applyButton()->isEnabled());

        run->setValue(25);
        // The tooltip shows the slider value in tenths of an ampere: 25 reads as 2.5 A.
        QCOMPARE(run->toolTip(), QString("2.5 A"));
        // Three steps up turn "1/5  Step" into "1/8  Step".
        page->upDown(EndstufenSettings::Resolution)->stepBy(3);
        QCOMPARE(page->upDown(EndstufenSettings::Resolution)->text(), QString("1/8  Step"));
        page->upDown(EndstufenSettings::Resolution)->interpretText(); // as on leaving it
        // value() shows 6 only once the text has been interpreted.
        QCOMPARE(page->upDown(EndstufenSettings::Resolution)->value(), 6);
        QVERIFY(sheet.applyButton()->isEnabled());
        clearHeard();
        QTest::mouseClick(sheet.applyButton(), Qt::LeftButton);
        // Apply writes every parameter it read except 48, in the same order; Run is parameter 41,
        // at 25, and Resolution is parameter 45, at 6.
        QCOMPARE(heard(), (Strings{"1P40S10", "1P41S25", "1P42S30", "1P45S6", "1P43S200"}));
        // Apply disables itself once the page is written.
        QVERIFY(!sheet.applyButton()->isEnabled());

        clearHeard();
        sheet.tabs()->setCurrentIndex(1); // the page reads its own axis
        // Page 1's read of axis 2 starts with 48, as page 0's did.
        QCOMPARE(heard().first(), QString("2P48R"));
        sheet.page(1)->slider(EndstufenSettings::Stop)->setValue(7);
        // A change not applied yet survives turning the pages.
        sheet.tabs()->setCurrentIndex(0);
        sheet.tabs()->setCurrentIndex(1);
        QCOMPARE(sheet.page(1)->slider(EndstufenSettings::Stop)->value(), 7);
        clearHeard();
        // OK writes page 0 again, then page 1, where Stop is parameter 40, and sends SA last.
        sheet.accept();
        QCOMPARE(heard(), (Strings{"1P40S10", "1P41S25", "1P42S30", "1P45S6", "1P43S200", "2P40S7",
                                   "2P41S25", "2P42S30", "2P45S3", "2P43S200", "SA"}));
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        // The simulator now holds the value from page 1's Stop slider.
        QCOMPARE(parameter(2, 40), QString("7"));
    }

    void cancelSendsNothingAndAFailedWriteKeepsTheSheetOpen() {
        // A different controller type, on which the Run slider and its tooltip have another range
        // and format.
        open(ControllerType::Vkl);
        PowerStageSheetDialog sheet(m_app->link(), 2);
        QVERIFY(sheet.start());
        CEndstufenSettings* page = sheet.page(0);
        QCOMPARE(page->slider(EndstufenSettings::Run)->maximum(), 25);
        QCOMPARE(page->slider(EndstufenSettings::Run)->toolTip(), QString("1.00 A"));
        page->slider(EndstufenSettings::Run)->setValue(20);
        clearHeard();
        // Cancel sends nothing, even with a changed slider.
        sheet.reject();
        QVERIFY(heard().isEmpty());

        PowerStageSheetDialog locked(m_app->link(), 1);
        QVERIFY(locked.start());
        locked.page(0)->slider(EndstufenSettings::Stop)->setValue(3);
        // Protection is set after start, so the reads succeeded but the controller refuses the
        // write.
        withController([](sim::SimController& c) {
            auto& protection = c.state<sim::ControllerProtection>();
            protection.setPassword("geheim");
            protection.setProtection(sim::ControllerProtection::Parameters);
        });
        clearHeard();
        // Shown, so that whether accept closed the sheet can be checked.
        locked.show();
        locked.accept();
        // Writing stops at the first refused command; the other four parameters are not sent.
        QCOMPARE(heard(), (Strings{"1P40S3"}));
        QVERIFY(locked.isVisible());
        QCOMPARE(m_shown.size(), 1);
        // The single message names the refused command.
        QVERIFY(m_shown.first().contains("1P40S3"));
    }

    void commandOpensTheSheetFromTheMenu() {
        open(ControllerType::QraWra);
        QAction* action = m_app->mainFrame()->action(cmd::CurrentSettings);
        // Command states are refreshed before the action's enabled state is read.
        m_app->mainFrame()->updateCommandStates();
        QVERIFY(action->isEnabled());
        bool seen = false;
        // Runs once runCommand's modal dialog spins its event loop, and closes that dialog by
        // reject.
        QTimer::singleShot(0, [&seen] {
            if (auto* sheet =
                    qobject_cast<PowerStageSheetDialog*>(QApplication::activeModalWidget())) {
                seen = true;
                sheet->reject();
            }
        });
        QVERIFY(m_app->mainFrame()->runCommand(cmd::CurrentSettings));
        // seen proves the sheet was the active modal widget while runCommand ran.
        QVERIFY(seen);
        // Rejected, so no SA was sent.
        QVERIFY(!heard().contains("SA"));
        QCOMPARE(heard().first(), QString("S"));
    }

    void passwordDialogUnlocksAndSetsPermissions() {
        open(ControllerType::QraWra);
        withController([](sim::SimController& c) {
            auto& protection = c.state<sim::ControllerProtection>();
            protection.setPassword("geheim");
            protection.setProtection(5);
        });
        CPasswort dialog(m_app->link());
        QVERIFY(dialog.start());
        QCOMPARE(dialog.lamp(0)->lamp(), Lamp::Grey);
        QCOMPARE(dialog.lamp(1)->lamp(), Lamp::Red);
        QCOMPARE(dialog.lamp(2)->lamp(), Lamp::Green);
        QCOMPARE(dialog.lamp(3)->lamp(), Lamp::Red);
        for (int i = 0; i < 3; ++i)
            QVERIFY(!dialog.areaBox(i)->isChecked());
        // Before unlocking, the button with id 1346 and the new-password edit are disabled.
        QVERIFY(!dialog.button(1346)->isEnabled());
        QVERIFY(!dialog.newPasswordEdit()->isEnabled());
        QCOMPARE(dialog.passwordEdit()->echoMode(), QLineEdit::Password);

        dialog.show();
        QTest::keyClicks(dialog.passwordEdit(), "falsch123");
        // The edit keeps at most eight characters: of "falsch123" it holds "falsch12".
        QCOMPARE(dialog.passwordEdit()->text(), QString("falsch12"));
        QTest::mouseClick(dialog.button(1352), Qt::LeftButton);
        QCOMPARE(m_shown, (Strings{"Wrong Password!"}));
        // A wrong password clears the edit.
        QVERIFY(dialog.passwordEdit()->text().isEmpty());

        QTest::keyClicks(dialog.passwordEdit(), "geheim");
        QTest::keyClick(dialog.passwordEdit(), Qt::Key_Return); // Enter sends it
        QCOMPARE(dialog.lamp(0)->lamp(), Lamp::Green);
        QVERIFY(dialog.button(1346)->isEnabled());
        // After unlocking, the area boxes show the protection read from the controller.
        QVERIFY(dialog.areaBox(1)->isChecked());
        QVERIFY(!dialog.areaBox(0)->isChecked());

        dialog.areaBox(0)->setChecked(true);
        dialog.areaBox(1)->setChecked(false);
        clearHeard();
        QTest::mouseClick(dialog.button(1350), Qt::LeftButton);
        // The dialog writes the new protection, then reads it back.
        QCOMPARE(heard(), (Strings{"PWS6", "PWR"}));
        QCOMPARE(withController([](sim::SimController& c) {
                     return c.state<sim::ControllerProtection>().protection();
                 }),
                 6);

        QTest::keyClicks(dialog.newPasswordEdit(), "neu");
        QTest::keyClicks(dialog.repeatEdit(), "neX");
        clearHeard();
        QTest::mouseClick(dialog.button(1346), Qt::LeftButton);
        // New password and repetition differ, so nothing is sent.
        QVERIFY(heard().isEmpty());
        QCOMPARE(m_shown.size(), 2); // the repetition differs
        QTest::keyClicks(dialog.newPasswordEdit(), "neu");
        QTest::keyClicks(dialog.repeatEdit(), "neu");
        QTest::mouseClick(dialog.button(1346), Qt::LeftButton);
        // Only the confirmed password is sent.
        QCOMPARE(heard(), (Strings{"PSneu"}));
        // 1351 removes the password, as the check below shows.
        QTest::mouseClick(dialog.button(1351), Qt::LeftButton);
        QVERIFY(!withController([](sim::SimController& c) {
            return c.state<sim::ControllerProtection>().hasPassword();
        }));
    }

    void passwordDialogIsNotShownWithoutThePasswordFunction() {
        open(ControllerType::QraWra);
        // With every command refused, start must fail and show the message instead of opening the
        // dialog.
        m_controller->bus().setMisbehaviour({.nakEverything = true});
        CPasswort dialog(m_app->link());
        QVERIFY(!dialog.start());
        QCOMPARE(m_shown, (Strings{"Passwort Funktion nicht implementiert, Abbruch!"}));
    }
};

QTEST_MAIN(PowerDialogsTest)
#include "power_dialogs_test.moc"
