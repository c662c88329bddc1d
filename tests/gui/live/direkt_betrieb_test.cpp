// The direct-mode window against a simulated controller on a pseudo-terminal:
// what is sent is what the entry shows, the history is walked with the arrow
// keys, and the log keeps the newest reply in view.
#include "app/simulated_controller.h"
#include "link/controller_link.h"
#include "live/direkt_betrieb.h"
#include "live/sub_combo_box.h"
#include "scripted_operator.h"
#include "sim_bus.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

using namespace quendal;

// Each test gets a QraWra simulated controller on a pseudo-terminal, a link opened on it at 115200
// baud, and a direct-mode window that is shown.
class DirektBetriebTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SimulatedController> m_controller;
    test::ScriptedOperator m_op;
    std::unique_ptr<ControllerLink> m_link;
    std::unique_ptr<CDirektBetrieb> m_view;

    QLineEdit* line() const { return m_view->entry()->lineEdit(); }
    // The command part of the last frame the controller heard.
    std::string lastCommand() const {
        // Takes the last raw frame the controller logged, drops its first two characters, and
        // keeps everything up to the first '\x03'. If there is no '\x03', find gives npos and the
        // rest of the frame is kept.
        const std::string raw = m_controller->bus().log().records().back().raw;
        return raw.substr(2, raw.find('\x03') - 2);
    }
    // Types as the operator does and presses Enter; waits for the log line.
    void typeAndSend(const QString& keys) {
        // The reply is appended asynchronously, so the log's block count is noted first and then
        // waited on until it grows.
        const int lines = m_view->log()->blockCount();
        QTest::keyClicks(line(), keys);
        QTest::keyClick(line(), Qt::Key_Return);
        QTRY_VERIFY(m_view->log()->blockCount() > lines);
    }

private slots:
    void init() {
        m_controller = std::make_unique<SimulatedController>(ControllerType::QraWra);
        std::string error;
        QVERIFY2(m_controller->start(error), error.c_str());
        m_link = std::make_unique<ControllerLink>(m_op);
        m_link->controllerType = ControllerType::QraWra;
        m_link->addressPrefix = "0";
        QVERIFY(m_link->TogglePort(m_controller->pty(), "115200, n, 8, 1"));
        m_view = std::make_unique<CDirektBetrieb>(*m_link);
        m_view->show();
    }

    // Torn down in reverse order of creation, so the view goes before the link it uses, and the
    // link before the controller.
    void cleanup() {
        m_view.reset();
        m_link.reset();
        m_controller.reset();
    }

    // "IVR" then "IAR" must not go out as "IVRIAR".
    void theSentCommandStaysSelectedSoTypingReplacesIt() {
        // Typed in lower case but sent in upper case. The entry keeps the text as typed, selected,
        // so the next keys replace it.
        typeAndSend("ivr");
        QCOMPARE(lastCommand(), std::string("IVR"));
        QCOMPARE(line()->text(), QString("ivr"));
        QCOMPARE(line()->selectedText(), QString("ivr"));
        typeAndSend("iar");
        QCOMPARE(lastCommand(), std::string("IAR"));
        // Enter again sends the same command once more.
        QTest::keyClick(line(), Qt::Key_Return);
        // Three sends reach four blocks, one more than the send count, so the same command went
        // out once more.
        QTRY_COMPARE(m_view->log()->blockCount(), 4);
        QCOMPARE(lastCommand(), std::string("IAR"));
    }

    void aPasswordIsSentButNeitherKeptNorLeftInTheEntry() {
        typeAndSend("IVR");
        // The password command goes out in upper case, but it is cleared from the entry and kept
        // out of the history, which still holds only "IVR".
        typeAndSend("PAgeheim");
        QCOMPARE(lastCommand(), std::string("PAGEHEIM"));
        QVERIFY(line()->text().isEmpty());
        QCOMPARE(m_view->entry()->count(), 1);
        QCOMPARE(m_view->entry()->itemText(0), QString("IVR"));
    }

    void nothingCompletesWhatWasTyped() {
        // The long entry is sent and kept in the history. Typing "ivr" afterwards is not completed
        // to it, and the newest entry sits at index 0.
        typeAndSend("ivrIARXYZ123");
        typeAndSend("ivr");
        QCOMPARE(lastCommand(), std::string("IVR"));
        QCOMPARE(m_view->entry()->itemText(0), QString("ivr"));
        QCOMPARE(m_view->entry()->itemText(1), QString("ivrIARXYZ123"));
    }

    void arrowKeysWalkTheHistoryAsInAShell() {
        for (const char* command : {"ivr", "sb", "ivir"})
            typeAndSend(command);
        QTest::keyClicks(line(), "1p");
        // Up walks from newest to oldest and stops at the oldest. Down walks back and ends on the
        // unsent draft "1p", staying there.
        const std::pair<Qt::Key, const char*> walk[] = {
            {Qt::Key_Up, "ivir"}, {Qt::Key_Up, "sb"},   {Qt::Key_Up, "ivr"},
            {Qt::Key_Up, "ivr"},  {Qt::Key_Down, "sb"}, {Qt::Key_Down, "ivir"},
            {Qt::Key_Down, "1p"}, {Qt::Key_Down, "1p"}};
        for (const auto& [key, expected] : walk) {
            QTest::keyClick(line(), key);
            QCOMPARE(line()->text(), QString(expected));
        }
        // The drop-down keeps the newest first.
        QCOMPARE(m_view->entry()->itemText(0), QString("ivir"));
        QCOMPARE(m_view->entry()->itemText(2), QString("ivr"));
        // From the draft, two presses of Up reach "sb", so Enter sends SB.
        QTest::keyClick(line(), Qt::Key_Up);
        QTest::keyClick(line(), Qt::Key_Up);
        QTest::keyClick(line(), Qt::Key_Return);
        QTRY_COMPARE(lastCommand(), std::string("SB"));
    }

    void theNewestReplyStaysInView() {
        // selectAll makes each typing replace the last command. Forty exchanges overflow the log's
        // height, so the scroll bar must both exist and sit at its end.
        for (int i = 0; i < 40; ++i) {
            line()->selectAll();
            typeAndSend("ivr");
        }
        QScrollBar* bar = m_view->log()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
    }
};

QTEST_MAIN(DirektBetriebTest)
#include "direkt_betrieb_test.moc"
