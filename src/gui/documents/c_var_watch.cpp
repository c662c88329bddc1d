/*
 * Builds the variables window around a CellTable with a header row plus one row per watched query,
 * in three columns. A poll timer and the radio buttons drive a VariableWatch. Each reading step
 * runs through reading(), which copies the typed queries into the watch, runs the step and writes
 * changed values and statuses back. Show and activation events restart periodic reading, and a
 * language change retranslates the texts. Cancel closes the watch and only hides the window.
 */
#include "documents/c_var_watch.h"

#include "app/string_ids.h"
#include "app/string_table.h"
#include "grid/grid_view.h"
#include "link/controller_link.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quendal::gui {

namespace {

// Unscaled pixel widths; each is multiplied by displayScale.
constexpr int kColumnWidths[3] = {150, 110, 110};
constexpr int kHeaderIds[3] = {sid::VariableHeader, sid::ValueHeader, sid::StatusHeader};
// Room below the grid for the group box.
constexpr int kBottomStrip = 113;

// "Periodic \r\n(250 ms)" on two lines of a radio button.
QString buttonText(const std::string& text) {
    // The table text breaks lines with CR LF; the button gets a plain newline instead.
    return QString::fromStdString(text).replace("\r\n", "\n");
}

} // namespace

// Members initialise in declaration order: the table before the grid that shows it, and the timer
// before the watch that gets a reference to it.
CVarWatch::CVarWatch(ControllerLink& link, Operator& op, AppState& state, double displayScale,
                     QWidget* parent)
    : QDialog(parent, Qt::Tool), m_table(VariableWatch::kRows + 1, 3, 1, 0),
      m_grid(new GridView(m_table, this)), m_periodic(new QRadioButton(this)),
      m_breakpoint(new QRadioButton(this)), m_link(link),
      m_timer([this] { reading([this] { m_watch.tick(); }); }), m_watch(link, op, state, m_timer) {
    setObjectName("CVarWatch");
    setWindowTitle("Variablen");
    for (int column = 0; column < 3; ++column) {
        // Only column 0 of the data rows can be typed into; value and status are written by
        // reading().
        for (int row = 1; row <= VariableWatch::kRows; ++row)
            m_table.setReadOnly(row, column, column != 0);
        m_grid->setColumnWidth(column, static_cast<int>(kColumnWidths[column] * displayScale));
    }

    m_grid->verticalHeader()->hide(); // no fixed column
    auto* box = new QGroupBox(this);
    // Set before retranslate(), which sets the box title through m_box.
    m_box = box;
    m_periodic->setObjectName("radio1148");
    m_periodic->setChecked(true);
    m_breakpoint->setObjectName("radio1149");
    retranslate();
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(m_periodic);
    boxLayout->addWidget(m_breakpoint);
    box->setFixedHeight(static_cast<int>(kBottomStrip * displayScale) - 10);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_grid, 1);
    layout->addWidget(box);
    // Adds 8 for the 4-pixel left and right margins. Example: scale 1.0 and frame width 1 give 8 +
    // 2 + 150 + 110 + 110 = 380.
    int width = 8 + 2 * m_grid->frameWidth(); // layout margins and the grid frame
    for (int w : kColumnWidths)
        width += static_cast<int>(w * displayScale);
    // Header plus the data rows plus both frames; the resize adds the top and bottom margins and
    // the scaled strip.
    const int gridHeight = m_grid->horizontalHeader()->sizeHint().height() +
                           VariableWatch::kRows * m_grid->verticalHeader()->defaultSectionSize() +
                           2 * m_grid->frameWidth();
    resize(width, 8 + gridHeight + static_cast<int>(kBottomStrip * displayScale));

    connect(m_periodic, &QRadioButton::clicked, this, [this] { m_watch.choosePeriodic(); });
    connect(m_breakpoint, &QRadioButton::clicked, this, [this] { m_watch.chooseBreakpoint(); });
}

CVarWatch::~CVarWatch() {
    // The timer's callback uses m_watch, which as the last member is destroyed first.
    m_timer.stop();
    delete m_grid; // before the table it shows
}

template <typename Step> void CVarWatch::reading(Step step) {
    // Queries are taken before every step, so text typed since the last read counts; row r uses
    // watch row r - 1.
    for (int row = 1; row <= VariableWatch::kRows; ++row)
        m_watch.rows[static_cast<std::size_t>(row - 1)].query = m_table.text(row, 0);
    step();
    for (int row = 1; row <= VariableWatch::kRows; ++row) {
        const VariableWatch::Row& values = m_watch.rows[static_cast<std::size_t>(row - 1)];
        // Only changed cells are written, and the grid is repainted once after all rows.
        if (m_table.text(row, 1) != values.value)
            m_table.setText(row, 1, values.value);
        if (m_table.text(row, 2) != values.status)
            m_table.setText(row, 2, values.status);
    }
    m_grid->viewport()->update();
}

void CVarWatch::programStopped() {
    // Runs through reading(), so the queries typed last are used and the replies show at once.
    reading([this] { m_watch.programStopped(); });
}

void CVarWatch::reject() {
    m_watch.close();
    hide();
}

void CVarWatch::retranslate() {
    for (int column = 0; column < 3; ++column)
        m_table.setText(0, column, quendal::tr(kHeaderIds[column]));
    m_box->setTitle(QString::fromStdString(quendal::tr(sid::ReadVariables)));
    // The label is built from the link's current interval, so each retranslate picks up a changed
    // interval.
    m_periodic->setText(buttonText(VariableWatch::periodicLabel(m_link.intervalMs)));
    m_breakpoint->setText(buttonText(quendal::tr(sid::ReadAtBreakpoint)));
}

void CVarWatch::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

bool CVarWatch::event(QEvent* event) {
    // Shown or brought to the front: periodic reading (re)starts.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        m_watch.activated();
    return QDialog::event(event);
}

} // namespace quendal::gui
