#pragma once

#include "app/app_settings.h"
#include "app/app_state.h"
#include "app/document_types.h"
#include "app/qt_operator.h"
#include "app/recent_files.h"
#include "app/string_table.h"
#include "link/bus_address.h"
#include "link/controller_link.h"
#include "link/link_settings.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTranslator>

#include <memory>
#include <optional>

class CMainFrame;

// The application object: owns the one controller link, the settings, the
// application-wide state and the main window for the whole run.
class CQuendalCommApp : public QObject {
    Q_OBJECT
public:
    explicit CQuendalCommApp(std::unique_ptr<quendal::ProfileStore> store,
                             QObject* parent = nullptr);
    ~CQuendalCommApp() override;

    // The start-up: document and window types, the main window (which opens
    // the stored connection), files named on the command line, the
    // controller type, showing the window (`placed`: where the operator left
    // it, or at 80 % of the screen the first time), the language.
    void start(const QStringList& files = {}, bool placed = true);

    CMainFrame* mainFrame() const { return m_frame; }
    quendal::ControllerLink& link() { return m_link; }
    quendal::AppState& state() { return m_state; }
    quendal::AppSettings& settings() { return m_settings; }
    quendal::LinkSettings& linkSettings() { return m_linkSettings; }
    quendal::BusAddress& busAddress() { return m_address; }
    QtOperator& op() { return m_operator; }
    quendal::DocumentTypes& documentTypes() { return m_documentTypes; }
    quendal::RecentFiles& recentFiles() { return m_recentFiles; }
    quendal::ProfileStore& store() { return *m_store; }

    void setControllerType(quendal::ControllerType type);
    // Switches menus, tool tips, status texts and open windows; writes "Language".
    void setLanguage(quendal::Language language);
    quendal::Language language() const { return quendal::StringTable::instance().language(); }
    // Opens a document by its extension; says so when no type handles it.
    bool openDocument(const QString& file);

    // This run talks to a port of its own choosing (the simulator); the saved
    // port stays as it is.
    void setSessionPort(const QString& portName, const QString& params);
    // This run talks to a controller of this type; the saved type stays.
    void setSessionControllerType(quendal::ControllerType type) { m_sessionType = type; }

private:
    void createMainFrame();
    void installQtTranslation(quendal::Language language);
    void measureDisplayScale();

    std::unique_ptr<quendal::ProfileStore> m_store;
    quendal::AppSettings m_settings;
    quendal::AppState m_state;
    QtOperator m_operator;
    quendal::ControllerLink m_link;
    quendal::LinkSettings m_linkSettings;
    quendal::BusAddress m_address;
    quendal::DocumentTypes m_documentTypes;
    quendal::RecentFiles m_recentFiles;
    QPointer<CMainFrame> m_frame;
    QTranslator m_qtTranslator;
    bool m_qtTranslatorInstalled = false;
    QString m_sessionPort;
    QString m_sessionParams;
    std::optional<quendal::ControllerType> m_sessionType;
};
