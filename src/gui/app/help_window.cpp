/*
 * Shows the bundled HTML help in one reusable dialog per owner. showFor looks for a direct child
 * of the owner named "HelpWindow" and creates one only when none is found. Because the window
 * deletes itself on close, the next call after a close builds a fresh one. A language-change event
 * reloads the page and the title.
 */
#include "app/help_window.h"

#include <QEvent>
#include <QTextBrowser>
#include <QVBoxLayout>

// The help pages are compiled into this static library; its resources must be registered by hand.
static void registerHelpResources() {
    Q_INIT_RESOURCE(help);
}

HelpWindow::HelpWindow(QWidget* owner) : QDialog(owner), m_browser(new QTextBrowser(this)) {
    // Registered in every constructor, before load points the browser at a qrc: page that needs
    // these resources.
    registerHelpResources();
    // showFor finds the window by this exact name, so the two must stay equal or each call opens
    // another window.
    setObjectName("HelpWindow");
    setAttribute(Qt::WA_DeleteOnClose);
    m_browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    resize(720, 560);
}

HelpWindow* HelpWindow::showFor(QWidget* owner, quendal::Language language) {
    // Only direct children are searched, so a help window owned by another widget is not reused.
    auto* window = owner->findChild<HelpWindow*>("HelpWindow", Qt::FindDirectChildrenOnly);
    if (!window)
        window = new HelpWindow(owner);
    window->load(language);
    window->show();
    window->raise();
    return window;
}

void HelpWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        load(quendal::StringTable::instance().language());
    QDialog::changeEvent(event);
}

void HelpWindow::load(quendal::Language language) {
    const bool german = language == quendal::Language::German;
    // Any language other than German gets the English page and title.
    m_browser->setSource(QUrl(german ? "qrc:/help/help_de.html" : "qrc:/help/help_en.html"));
    setWindowTitle(german ? "Quendal-Vode Hilfe" : "Quendal-Vode Help");
}
