/*
 * Hosts the pages in tabs. Turning a tab writes that page's mode into the link and activates the
 * page. OK applies only the page showing, and Cancel restores the mode saved when the sheet was
 * built.
 */
#include "link/interface_sheet.h"

#include "app/string_ids.h"
#include "app/ui_text.h"
#include "link/controller_link.h"
#include "link/interface_sheet_page.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace quendal;

InterfaceSheet::InterfaceSheet(ControllerLink& link, QWidget* parent)
    : QDialog(parent), m_link(link), m_previousMode(link.mode), m_tabs(new QTabWidget(this)) {
    setWindowTitle(uiText(sid::InterfaceParametersTitle));
    setObjectName("InterfaceSheet");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &InterfaceSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &InterfaceSheet::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
    connect(m_tabs, &QTabWidget::currentChanged, this, &InterfaceSheet::pageChanged);
}

void InterfaceSheet::addPage(InterfaceSheetPage* page) {
    m_pages.push_back(page);
    // QTabWidget reports a current change when its first tab is added; blocking it keeps adding
    // pages from changing the link's mode.
    const QSignalBlocker quiet(m_tabs);
    m_tabs->addTab(page, page->title());
}

InterfaceSheetPage* InterfaceSheet::page(int index) const {
    return index >= 0 && index < static_cast<int>(m_pages.size())
               ? m_pages[static_cast<std::size_t>(index)]
               : nullptr;
}

void InterfaceSheet::showPageOfCurrentMode() {
    // With no page of the link's mode, the first page is shown; if several match, the last one
    // wins.
    int index = 0;
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i]->mode() == m_link.mode)
            index = static_cast<int>(i);
    {
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(index);
    }
    // Called directly because the blocked setCurrentIndex emits nothing, and the index may already
    // be current; this way the page is activated once either way.
    pageChanged(index);
}

void InterfaceSheet::pageChanged(int index) {
    // An index of -1, from an empty tab widget, matches no page and changes nothing.
    if (InterfaceSheetPage* shown = page(index)) {
        m_link.mode = shown->mode();
        shown->activate();
    }
}

void InterfaceSheet::accept() {
    if (InterfaceSheetPage* shown = page(m_tabs->currentIndex()))
        shown->apply();
    QDialog::accept();
}

void InterfaceSheet::reject() {
    // m_previousMode was taken in the constructor, so every page turn since then is undone.
    m_link.mode = m_previousMode;
    QDialog::reject();
}
