/*
 * A tabbed dialog with one CEndstufenSettings page per axis. run asks PowerStageSheet for the axis
 * count, then builds the dialog and calls start. start activates the first page and only then
 * follows tab changes, which activate later pages. Each page change or edit re-evaluates Apply
 * from the pages' modified flags.
 */
#include "live/power_stage_sheet_dialog.h"

#include "app/message_boxes.h"
#include "app/power_string_ids.h"
#include "app/ui_text.h"
#include "live/c_endstufen_settings.h"
#include "live/power_stage_sheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace quendal;

PowerStageSheetDialog::PowerStageSheetDialog(ControllerLink& link, int axes, QWidget* parent)
    : QDialog(parent), m_link(link), m_tabs(new QTabWidget(this)),
      m_buttons(new QDialogButtonBox(
          QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this)) {
    setObjectName("PowerStageSheet");
    setWindowTitle(uiText(sid::PowerStageSheetTitle));
    for (int axis = 1; axis <= axes; ++axis) {
        auto* page = new CEndstufenSettings(link, axis, m_tabs);
        m_pages.push_back(page);
        m_tabs->addTab(page, uiText(PowerStageSheet::pageTitleId(axis)));
        // Any edit on a page re-enables Apply.
        connect(page, &CEndstufenSettings::changed, this, &PowerStageSheetDialog::updateApply);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(applyButton(), &QPushButton::clicked, this, [this] {
        applyPages();
        updateApply();
    });
    updateApply();
}

QPushButton* PowerStageSheetDialog::applyButton() const {
    return m_buttons->button(QDialogButtonBox::Apply);
}

bool PowerStageSheetDialog::start() {
    // If the first page cannot read its values, the function returns before tab changes are
    // connected, and run never calls exec.
    if (!m_pages.empty() && !m_pages.front()->activate())
        return false;
    connect(m_tabs, &QTabWidget::currentChanged, this, &PowerStageSheetDialog::pageChanged);
    return true;
}

void PowerStageSheetDialog::pageChanged(int index) {
    if (index < 0)
        return;
    // A page whose parameter 48 cannot be read ends the sheet as cancelled.
    if (!page(index)->activate())
        QTimer::singleShot(0, this, &QDialog::reject);
    updateApply();
}

void PowerStageSheetDialog::updateApply() {
    bool modified = false;
    for (const CEndstufenSettings* page : m_pages)
        modified = modified || page->modified();
    applyButton()->setEnabled(modified);
}

bool PowerStageSheetDialog::applyPages() {
    for (CEndstufenSettings* page : m_pages)
        if (!page->apply())
            return false;
    return true;
}

void PowerStageSheetDialog::accept() {
    // keep runs only after every page has been written; on either failure Apply is re-evaluated
    // and the sheet stays open.
    if (!applyPages() || !PowerStageSheet::keep(m_link)) {
        updateApply();
        return;
    }
    QDialog::accept();
}

void PowerStageSheetDialog::run(ControllerLink& link, QWidget* parent) {
    const auto axes = PowerStageSheet::axisCount(link);
    // An empty result ends the command silently; a count of zero shows a note instead of an empty
    // sheet.
    if (!axes)
        return;
    if (*axes == 0) {
        MessageBoxes::show(parent, uiText(sid::PowerStageNoAxes), MessageIcon::Information);
        return;
    }
    PowerStageSheetDialog sheet(link, *axes, parent);
    if (sheet.start())
        sheet.exec();
}
