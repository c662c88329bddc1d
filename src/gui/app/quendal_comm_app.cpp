/*
 * Owns the settings, link, operator and document types and drives start-up. The language is
 * chosen, the main frame is created and wired to the operator, the connection is opened from
 * command-line session values or the stored settings, the controller type is restored,
 * command-line files are opened, and the window is shown. Later language changes go through
 * setLanguage, which updates the string table, Qt's own translation and every open widget, then
 * stores the choice.
 */
#include "app/quendal_comm_app.h"

#include "app/main_frame.h"
#include "app/message_boxes.h"
#include "app/string_ids.h"
#include "link/ethernet_connection.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLibraryInfo>

using namespace quendal;

// Several members take others by reference (*m_store, m_link, m_state, m_operator), and C++
// initialises members in declaration order, so the referenced ones must be declared first.
CQuendalCommApp::CQuendalCommApp(std::unique_ptr<ProfileStore> store, QObject* parent)
    : QObject(parent), m_store(std::move(store)), m_settings(*m_store), m_link(m_operator),
      m_linkSettings(m_link, m_state, m_settings, m_operator), m_address(m_link, m_state),
      m_recentFiles(*m_store) {
    // Each Ethernet connect builds a fresh EthernetConnection over the shared link and operator.
    m_linkSettings.setEthernetConnector([this](const std::string& address, const std::string& port) {
        return EthernetConnection(m_link, m_operator).connectDirect(address, port);
    });
}

CQuendalCommApp::~CQuendalCommApp() {
    // If the frame is already gone, data() is null and the delete does nothing.
    delete m_frame.data();
    if (m_qtTranslatorInstalled)
        QCoreApplication::removeTranslator(&m_qtTranslator);
}

void CQuendalCommApp::start(const QStringList& files, bool maximized) {
    // Messages during start-up already speak the chosen language.
    StringTable::instance().setLanguage(m_settings.language() != 0 ? Language::English
                                                                   : Language::German);
    createMainFrame();
    // The type comes before the files: a parameter set named on the command
    // line is read against its controller family's parameter count.
    m_linkSettings.restoreControllerType();
    if (m_sessionType)
        m_linkSettings.useControllerType(*m_sessionType);
    for (const QString& file : files)
        openDocument(file);
    if (maximized)
        m_frame->showMaximized();
    else
        m_frame->show();
    // Applied again once the window exists, so the frame's texts, Qt's translation and the other
    // widgets follow it too.
    setLanguage(m_settings.language() != 0 ? Language::English : Language::German);
}

// The main window's creation measures the display and opens the stored connection.
void CQuendalCommApp::createMainFrame() {
    m_frame = new CMainFrame(*this);
    m_operator.setMainFrame(m_frame);
    measureDisplayScale();
    // A port given for this session takes the place of the stored connection; a failed open only
    // warns, and start-up goes on.
    if (!m_sessionPort.isEmpty()) {
        if (!m_link.TogglePort(m_sessionPort.toStdString(), m_sessionParams.toStdString()))
            m_operator.message(m_link.lastOpenError(), MessageIcon::Warning);
        m_link.intervalMs = m_settings.interval();
        m_linkSettings.showSerialConnection();
    } else {
        m_linkSettings.restoreConnection();
    }
    // Address 0 is selected first, and the address buttons are drawn to match.
    m_address.select(0);
    m_frame->refreshAddressButtons();
}

// Windows scale their fixed pixel layouts by the font against the 8-point
// dialog font the layouts were made for (6 pixels average width, 13 high).
void CQuendalCommApp::measureDisplayScale() {
    const QFontMetrics metrics(QApplication::font());
    // A font 7 pixels wide and 15 high gives 7/6 ≈ 1.17 across and 15/13 ≈ 1.15 down.
    m_state.displayScale = metrics.averageCharWidth() / 6.0;
    m_state.displayScaleY = metrics.height() / 13.0;
}

void CQuendalCommApp::setSessionPort(const QString& portName, const QString& params) {
    m_sessionPort = portName;
    m_sessionParams = params;
}

void CQuendalCommApp::setControllerType(ControllerType type) {
    m_linkSettings.setControllerType(type);
    // Command states are recomputed at once, since some commands depend on the controller type.
    if (m_frame)
        m_frame->updateCommandStates();
}

void CQuendalCommApp::installQtTranslation(Language language) {
    // Any earlier translator is removed first, so switching languages never leaves two installed.
    if (m_qtTranslatorInstalled) {
        QCoreApplication::removeTranslator(&m_qtTranslator);
        m_qtTranslatorInstalled = false;
    }
    // Only German loads Qt's qtbase translation; English keeps Qt's built-in texts.
    if (language != Language::German)
        return;
    if (m_qtTranslator.load(QLocale(QLocale::German), "qtbase", "_",
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        m_qtTranslatorInstalled = QCoreApplication::installTranslator(&m_qtTranslator);
}

void CQuendalCommApp::setLanguage(Language language) {
    StringTable::instance().setLanguage(language);
    QLocale::setDefault(QLocale(language == Language::German ? QLocale::German : QLocale::English));
    installQtTranslation(language);
    if (m_frame)
        m_frame->retranslate();
    // Every other open window (editors' tool windows among them) follows.
    for (QWidget* widget : QApplication::allWidgets())
        QCoreApplication::postEvent(widget, new QEvent(QEvent::LanguageChange));
    m_settings.setLanguage(language == Language::German ? 0 : 1);
}

bool CQuendalCommApp::openDocument(const QString& file) {
    const std::filesystem::path path(file.toStdString());
    // A file that no document type claims gives a warning naming its suffix and path.
    if (!m_documentTypes.forFile(path)) {
        m_operator.message(formatText(quendal::tr(sid::NoDocumentType),
                                      {QFileInfo(file).suffix().toStdString(), file.toStdString()}),
                           MessageIcon::Warning);
        return false;
    }
    if (!m_documentTypes.open(path))
        return false;
    // Only files that opened enter the recent list, by absolute path.
    m_recentFiles.add(QFileInfo(file).absoluteFilePath().toStdString());
    return true;
}
