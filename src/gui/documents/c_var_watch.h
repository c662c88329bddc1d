#pragma once

#include "documents/qt_poll_timer.h"
#include "documents/variable_watch.h"
#include "grid/cell_table.h"

#include <QDialog>

class QGroupBox;
class QRadioButton;

namespace quendal {
class ControllerLink;
class Operator;
struct AppState;
} // namespace quendal

namespace quendal::gui {

class GridView;

// The variables window of a program editor: ten controller queries typed
// into the first column, their replies and ACK/NAK status beside them, read
// periodically or whenever the running program stops. Closing only hides it;
// the editor keeps it and destroys it with itself.
class CVarWatch : public QDialog {
    Q_OBJECT
public:
    CVarWatch(ControllerLink& link, Operator& op, AppState& state, double displayScale,
              QWidget* parent = nullptr);
    ~CVarWatch() override;

    // The program stopped at a pause, a single step or a breakpoint: read once.
    void programStopped();

    CellTable& table() { return m_table; }
    GridView* grid() const { return m_grid; }
    QRadioButton* periodicButton() const { return m_periodic; }
    QRadioButton* breakpointButton() const { return m_breakpoint; }
    VariableWatch& watch() { return m_watch; }

public slots:
    void reject() override;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Runs one of the watch's reading steps between taking the typed queries
    // and showing the rows (also those read before a link failure).
    template <typename Step> void reading(Step step);
    // Header row, group box and buttons in the current interface language.
    void retranslate();

    CellTable m_table;
    GridView* m_grid;
    QRadioButton* m_periodic;
    QRadioButton* m_breakpoint;
    ControllerLink& m_link;
    QGroupBox* m_box = nullptr;
    QtPollTimer m_timer;
    VariableWatch m_watch;
};

} // namespace quendal::gui
