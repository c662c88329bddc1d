/*
 * Builds the I/O monitor around an IoMonQra object: output and input lamp grids, bank radio
 * buttons, version and axis count fields, and one limit-switch row per axis. The constructor opens
 * the logic first. From what open() read it then enables the banks, fills in the version and axis
 * text and hides limit rows beyond the axis count. refresh() copies lamp states from the logic. A
 * click on an output lamp or a bank choice goes to the logic, and the labels and lamps are then
 * redrawn.
 */
#include "live/c_io_mon_qra.h"

#include "app/ui_text.h"
#include "live/lamp_label.h"
#include "live/limit_switch_row.h"
#include "live/live_string_ids.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace quendal;

CIoMonQRA::CIoMonQRA(ControllerLink& link, AppState& state, Operator& op, QWidget* parent)
    : PolledLiveView(m_logic, parent), m_logic(link, state, op) {
    auto* layout = new QGridLayout(this);
    layout->addWidget(buildOutputs(), 0, 0);
    layout->addWidget(buildInputs(), 1, 0);
    layout->addWidget(buildBanks(), 0, 1, 2, 1);
    layout->addWidget(buildLimits(), 0, 2, 2, 1);
    layout->addWidget(staleLabel(), 2, 0, 1, 3);
    retranslate();
    m_logic.open();
    // Bank availability is set only here, after open(), and not on each refresh.
    for (int bank = 0; bank < IoMonQra::kBanks; ++bank) {
        m_outputBanks[bank]->setEnabled(m_logic.bankEnabled(bank));
        m_inputBanks[bank]->setEnabled(m_logic.bankEnabled(bank));
    }
    m_version->setText(QString::fromStdString(m_logic.versionText()));
    m_axes->setText(QString::fromStdString(m_logic.axisText()));
    for (int axis = 0; axis < 8; ++axis)
        m_limitRows[axis]->setVisible(axis < m_logic.axisCount());
    refresh();
}

LampLabel* CIoMonQRA::limitLamp(int axis, bool plus) const {
    return m_limitRows[axis]->lamp(plus);
}

QWidget* CIoMonQRA::limitRow(int axis) const {
    return m_limitRows[axis];
}

QWidget* CIoMonQRA::buildOutputs() {
    auto* box = m_boxes[0] = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    // Sixteen outputs in two rows of eight, each label above its lamp. k = 11 gives r = 1, j = 3,
    // on grid rows 2 and 3.
    for (int k = 0; k < 16; ++k) {
        const int r = k / 8;
        const int j = k % 8;
        grid->addWidget(m_outputLabels[k] = new QLabel(box), r * 2, j, Qt::AlignHCenter);
        grid->addWidget(m_outputs[k] = new LampLabel(box), r * 2 + 1, j, Qt::AlignHCenter);
        // The click passes the output's row and position, not k, to the logic.
        connect(m_outputs[k], &LampLabel::clicked, this, [this, r, j] {
            m_logic.clickOutput(r, j);
            refresh();
        });
    }
    return box;
}

QWidget* CIoMonQRA::buildInputs() {
    auto* box = m_boxes[1] = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    // Thirty-two inputs in four lines of eight, each label above its lamp.
    for (int k = 0; k < 32; ++k) {
        const int line = k / 8;
        grid->addWidget(m_inputLabels[k] = new QLabel(box), line * 2, k % 8, Qt::AlignHCenter);
        grid->addWidget(m_inputs[k] = new LampLabel(box), line * 2 + 1, k % 8, Qt::AlignHCenter);
    }
    return box;
}

QWidget* CIoMonQRA::buildBanks() {
    auto* holder = new QWidget(this);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    auto* outputs = m_boxes[2] = new QGroupBox(holder);
    auto* inputs = m_boxes[3] = new QGroupBox(holder);
    auto* outputColumn = new QVBoxLayout(outputs);
    auto* inputColumn = new QVBoxLayout(inputs);
    for (int bank = 0; bank < IoMonQra::kBanks; ++bank) {
        outputColumn->addWidget(m_outputBanks[bank] = new QRadioButton(outputs));
        inputColumn->addWidget(m_inputBanks[bank] = new QRadioButton(inputs));
        connect(m_outputBanks[bank], &QRadioButton::clicked, this, [this, bank] {
            m_logic.chooseOutputBank(bank);
            retranslate();
            refresh();
        });
        connect(m_inputBanks[bank], &QRadioButton::clicked, this, [this, bank] {
            m_logic.chooseInputBank(bank);
            retranslate();
            refresh();
        });
    }
    // Each bank column sits in its own group box, so its radio buttons exclude only each other;
    // the first bank starts checked.
    m_outputBanks[0]->setChecked(true);
    m_inputBanks[0]->setChecked(true);
    // Box indices 5 and 6 here, and 4 in buildLimits, must follow the string order retranslate()
    // uses, since it titles box i with QraOutputStatus + i.
    auto* version = m_boxes[5] = new QGroupBox(holder);
    (new QVBoxLayout(version))->addWidget(m_version = new QLineEdit(version));
    auto* axes = m_boxes[6] = new QGroupBox(holder);
    (new QVBoxLayout(axes))->addWidget(m_axes = new QLineEdit(axes));
    for (QLineEdit* box : {m_version, m_axes}) {
        box->setReadOnly(true);
        box->setStyleSheet("color: black; background: white");
    }
    column->addWidget(outputs);
    column->addWidget(inputs);
    column->addWidget(version);
    column->addWidget(axes);
    return holder;
}

QWidget* CIoMonQRA::buildLimits() {
    auto* box = m_boxes[4] = new QGroupBox(this);
    auto* column = new QVBoxLayout(box);
    for (int axis = 0; axis < 8; ++axis)
        column->addWidget(m_limitRows[axis] = new LimitSwitchRow(QString(), box));
    column->addStretch();
    return box;
}

void CIoMonQRA::refresh() {
    for (int r = 0; r < 2; ++r)
        for (int j = 0; j < 8; ++j)
            m_outputs[r * 8 + j]->setLamp(m_logic.outputLamp(r, j));
    for (int k = 0; k < 32; ++k)
        m_inputs[k]->setLamp(m_logic.inputLamp(k / 16, k % 16));
    for (int axis = 0; axis < 8; ++axis)
        m_limitRows[axis]->setLamps(m_logic.limitLamps(axis));
    finishRefresh();
}

void CIoMonQRA::retranslate() {
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setTitle(uiText(sid::QraOutputStatus + static_cast<int>(i)));
    const QString output = uiText(sid::OutputLetter);
    const QString input = uiText(sid::InputLetter);
    for (int k = 0; k < 16; ++k)
        m_outputLabels[k]->setText(output +
                                   QString("%1").arg(m_logic.firstOutput() + k, 2, 10, QChar('0')));
    for (int k = 0; k < 32; ++k)
        m_inputLabels[k]->setText(input +
                                  QString("%1").arg(m_logic.firstInput() + k, 2, 10, QChar('0')));
    for (int bank = 0; bank < IoMonQra::kBanks; ++bank) {
        // Bank labels use consecutive string ids, one per bank.
        m_outputBanks[bank]->setText(uiText(sid::OutputBank1 + bank));
        m_inputBanks[bank]->setText(uiText(sid::InputBank1 + bank));
    }
    for (int axis = 0; axis < 8; ++axis)
        m_limitRows[axis]->label()->setText(uiText(sid::LimitAxisX + axis) + ":");
}
