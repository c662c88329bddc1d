/*
 * Builds the firmware update dialog and implements the FirmwareView interface that FirmwareUpdate
 * reports through. The controller type chooses the indexer group or the BIOS group; the system
 * group is always added. Buttons and item rows are kept in maps keyed by text id and FirmwareItem,
 * so the view methods and tests find them. setBusy disables every button and Close and also blocks
 * reject, so the dialog cannot be left while a procedure runs.
 */
#include "transfer/c_dlg_fw_update.h"

#include "app/firmware_string_ids.h"
#include "app/main_frame.h"
#include "app/qt_operator.h"
#include "app/quendal_comm_app.h"
#include "app/ui_text.h"
#include "transfer/firmware_state_icons.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace quendal;

namespace {

// "Delete and load\r\nindexer 1 && 2": a line break and a single '&' on a button.
QString buttonText(int id) {
    return uiText(id).replace("\r\n", "\n").replace("&&", "&&");
}

} // namespace

CDlgFWUpdate::CDlgFWUpdate(CQuendalCommApp& app, QWidget* parent)
    : QDialog(parent), m_context{app.link(), app.op(), app.state(), {}},
      m_update(m_context, *this, &app.settings()) {
    setObjectName("CDlgFWUpdate");
    const bool qra = m_context.type() == ControllerType::QraWra;
    setWindowTitle(uiText(sid::FirmwareUpdateCaption) + (qra ? " QRA/WRA" : " VKL"));
    auto* layout = new QVBoxLayout(this);
    if (qra)
        buildBiosGroup(layout);
    else
        buildIndexerGroup(layout);
    buildSystemGroup(layout);

    m_counter = new QLabel(this);
    m_counter->setObjectName("counter");
    // Room for 34 characters keeps the dialog from resizing as the counter text changes.
    m_counter->setMinimumWidth(fontMetrics().horizontalAdvance(QString(34, 'x')));
    layout->addWidget(m_counter);
    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(false);
    // Hidden until a procedure calls progressShow.
    m_progress->setVisible(false);
    layout->addWidget(m_progress);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_close = buttons->button(QDialogButtonBox::Close);
    // Close goes through reject, which the busy flag can block.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

CDlgFWUpdate::~CDlgFWUpdate() = default;

QPushButton* CDlgFWUpdate::addButton(int textId, void (CDlgFWUpdate::*run)()) {
    auto* button = new QPushButton(buttonText(textId), this);
    // The object name "button<id>" and the map entry let tests and setBusy reach every button.
    button->setObjectName(QStringLiteral("button%1").arg(textId));
    connect(button, &QPushButton::clicked, this, run);
    m_buttons[textId] = button;
    return button;
}

// An item's state icon beside its status text or stage label.
QWidget* CDlgFWUpdate::itemRow(FirmwareItem item, const QString& text) {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel(row);
    icon->setFixedSize(FirmwareStateIcons::kWidth, FirmwareStateIcons::kHeight);
    icon->setPixmap(FirmwareStateIcons::icon(FirmwareState::Nothing));
    auto* label = new QLabel(text, row);
    label->setObjectName(QStringLiteral("text%1").arg(static_cast<int>(item)));
    layout->addWidget(icon);
    layout->addWidget(label, 1);
    m_icons[item] = icon;
    m_texts[item] = label;
    // Every item starts with the Nothing icon and state.
    m_states[item] = FirmwareState::Nothing;
    return row;
}

void CDlgFWUpdate::buildIndexerGroup(QVBoxLayout* layout) {
    auto* group = new QGroupBox(uiText(sid::LoadIndexerGroup), this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(addButton(sid::DeleteAndLoadIndexers, &CDlgFWUpdate::deleteAndLoadIndexers), 0,
                    0, 1, 2);
    grid->addWidget(addButton(sid::LoadIndexer1, &CDlgFWUpdate::loadIndexer1), 1, 0);
    grid->addWidget(addButton(sid::LoadIndexer2, &CDlgFWUpdate::loadIndexer2), 1, 1);
    grid->addWidget(addButton(sid::DeleteIndexer1, &CDlgFWUpdate::deleteIndexer1), 2, 0);
    grid->addWidget(addButton(sid::DeleteIndexer2, &CDlgFWUpdate::deleteIndexer2), 2, 1);
    grid->addWidget(itemRow(FirmwareItem::Indexer1, {}), 3, 0);
    grid->addWidget(itemRow(FirmwareItem::Indexer2, {}), 3, 1);
    layout->addWidget(group);
}

void CDlgFWUpdate::buildBiosGroup(QVBoxLayout* layout) {
    auto* group = new QGroupBox(uiText(sid::LoadBiosGroup), this);
    auto* column = new QVBoxLayout(group);
    column->addWidget(addButton(sid::DeleteBiosAndLoad, &CDlgFWUpdate::deleteBiosAndLoad));
    column->addWidget(itemRow(FirmwareItem::Urloader, uiText(sid::StageUrloader)));
    column->addWidget(itemRow(FirmwareItem::BootstrapLoader, uiText(sid::StageBootstrapLoader)));
    column->addWidget(itemRow(FirmwareItem::BiosFile, uiText(sid::StageBiosFile)));
    column->addWidget(
        itemRow(FirmwareItem::TransmissionComplete, uiText(sid::StageTransmissionComplete)));
    layout->addWidget(group);
}

void CDlgFWUpdate::buildSystemGroup(QVBoxLayout* layout) {
    auto* group = new QGroupBox(uiText(sid::LoadSystemGroup), this);
    auto* column = new QVBoxLayout(group);
    column->addWidget(addButton(sid::DeleteSystemAndLoad, &CDlgFWUpdate::deleteSystemAndLoad));
    auto* row = new QHBoxLayout;
    row->addWidget(addButton(sid::DeleteSystemButton, &CDlgFWUpdate::deleteSystem));
    row->addWidget(addButton(sid::LoadSystemButton, &CDlgFWUpdate::loadSystem));
    column->addLayout(row);
    column->addWidget(itemRow(FirmwareItem::System, {}));
    layout->addWidget(group);
}

QPushButton* CDlgFWUpdate::button(int textId) const {
    const auto it = m_buttons.find(textId);
    // Null for ids whose buttons this controller type does not build, such as the indexer buttons
    // on QRA/WRA.
    return it == m_buttons.end() ? nullptr : it->second;
}

QLabel* CDlgFWUpdate::textLabel(FirmwareItem item) const {
    const auto it = m_texts.find(item);
    return it == m_texts.end() ? nullptr : it->second;
}

FirmwareState CDlgFWUpdate::state(FirmwareItem item) const {
    const auto it = m_states.find(item);
    // Items without a row report Nothing.
    return it == m_states.end() ? FirmwareState::Nothing : it->second;
}

void CDlgFWUpdate::setState(FirmwareItem item, FirmwareState value) {
    const auto icon = m_icons.find(item);
    // States for items not shown on this controller type are dropped, so state() keeps reporting
    // Nothing for them.
    if (icon == m_icons.end())
        return;
    m_states[item] = value;
    icon->second->setPixmap(FirmwareStateIcons::icon(value));
}

void CDlgFWUpdate::setText(FirmwareItem item, const std::string& text) {
    if (QLabel* label = textLabel(item))
        label->setText(QString::fromStdString(text));
}

void CDlgFWUpdate::setCounterText(const std::string& text) {
    m_counter->setText(QString::fromStdString(text));
}

void CDlgFWUpdate::progressShow(int upper) {
    // A range of 0 to 0 would switch QProgressBar to its busy indicator, so an upper bound of 0
    // becomes 1.
    m_progress->setRange(0, std::max(upper, 1));
    m_progress->setValue(0);
    m_progress->setVisible(true);
}

void CDlgFWUpdate::progressSetPosition(int position) {
    m_progress->setValue(position);
}

void CDlgFWUpdate::progressHide() {
    m_progress->setVisible(false);
}

void CDlgFWUpdate::reject() {
    // While busy, Escape and the window close button do nothing.
    if (!m_busy)
        QDialog::reject();
}

void CDlgFWUpdate::setBusy(bool busy) {
    m_busy = busy;
    // Every button is switched together, along with Close.
    for (const auto& [id, button] : m_buttons)
        button->setEnabled(!busy);
    m_close->setEnabled(!busy);
}
