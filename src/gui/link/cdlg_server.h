#pragma once

#include <QDialog>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace quendal {
class ControllerLink;
class LinkServer;
class Operator;
} // namespace quendal

// The "Vode Server" dialog: shares the controller on this machine's serial
// port with one remote copy of the program. It listens only on the address
// chosen, admits only the clients in the allowed blocks (loopback when none
// are given) and says that the protocol has no authentication.
class CDlgServer : public QDialog {
    Q_OBJECT
public:
    enum Picture { Offline = 0, Connected = 1, Waiting = 2 };

    CDlgServer(quendal::ControllerLink& link, quendal::Operator& op, QWidget* parent = nullptr);
    ~CDlgServer() override;

    QComboBox* addressBox() const { return m_address; }
    QLineEdit* portEdit() const { return m_port; }
    QLineEdit* allowEdit() const { return m_allow; }
    QPushButton* listenButton() const { return m_listen; }
    QLabel* statusLabel() const { return m_status; }
    Picture picture() const { return m_picture; }
    int listeningPort() const;

    // Closing while a forwarded command runs takes effect once it is answered.
    void done(int result) override;

private:
    void listenToggled(bool pressed);
    bool startListening();
    void stopListening();
    void serveSlice();
    void showState(Picture picture, const QString& text);
    void addLogLine(const std::string& line);

    quendal::ControllerLink& m_link;
    quendal::Operator& m_operator;
    QComboBox* m_address;
    QLineEdit* m_port;
    QLineEdit* m_allow;
    QPushButton* m_listen;
    QLabel* m_lamp;
    QLabel* m_status;
    QPlainTextEdit* m_log;
    QTimer* m_timer;
    std::unique_ptr<quendal::LinkServer> m_server;
    Picture m_picture = Offline;
    bool m_stopPending = false;
    bool m_pumpedBefore = false;
    std::optional<int> m_closePending;
};
