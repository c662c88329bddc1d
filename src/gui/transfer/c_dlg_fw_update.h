#pragma once

#include "transfer/firmware_update.h"
#include "transfer/firmware_view.h"
#include "transfer/transfer_context.h"

#include <QDialog>

#include <map>

class CQuendalCommApp;
class QLabel;
class QProgressBar;
class QPushButton;

// The firmware update dialog: its buttons run the procedures of
// FirmwareUpdate and it shows what they report (state icons, status texts,
// BIOS stage labels, block counter, progress bar). VKL: indexers 1 and 2 and
// the system; QRA/WRA: the BIOS stages and the system.
class CDlgFWUpdate : public QDialog, private quendal::FirmwareView {
    Q_OBJECT

public:
    CDlgFWUpdate(CQuendalCommApp& app, QWidget* parent = nullptr);
    ~CDlgFWUpdate() override;

    quendal::FirmwareUpdate& update() { return m_update; }
    QPushButton* button(int textId) const;
    QLabel* textLabel(quendal::FirmwareItem item) const;
    quendal::FirmwareState state(quendal::FirmwareItem item) const;
    QLabel* counter() const { return m_counter; }
    QProgressBar* progress() const { return m_progress; }

    // Escape and the window's close button wait while a load runs.
    void reject() override;

private:
    // FirmwareView
    void setState(quendal::FirmwareItem item, quendal::FirmwareState state) override;
    void setText(quendal::FirmwareItem item, const std::string& text) override;
    void setCounterText(const std::string& text) override;
    void progressShow(int upper) override;
    void progressSetPosition(int position) override;
    void progressHide() override;
    void setBusy(bool busy) override;

    QPushButton* addButton(int textId, void (CDlgFWUpdate::*run)());
    QWidget* itemRow(quendal::FirmwareItem item, const QString& text);
    void buildIndexerGroup(class QVBoxLayout* layout);
    void buildBiosGroup(class QVBoxLayout* layout);
    void buildSystemGroup(class QVBoxLayout* layout);

    void deleteAndLoadIndexers() { m_update.DeleteAndLoadIndexers(); }
    void loadIndexer1() { m_update.LoadIndexer(1); }
    void loadIndexer2() { m_update.LoadIndexer(2); }
    void deleteIndexer1() { m_update.DeleteIndexer(1); }
    void deleteIndexer2() { m_update.DeleteIndexer(2); }
    void deleteSystemAndLoad() { m_update.DeleteSystemAndLoad(); }
    void deleteSystem() { m_update.DeleteSystem(); }
    void loadSystem() { m_update.LoadSystem(); }
    void deleteBiosAndLoad() { m_update.DeleteBiosAndLoad(); }

    quendal::TransferContext m_context;
    quendal::FirmwareUpdate m_update;
    std::map<int, QPushButton*> m_buttons;
    std::map<quendal::FirmwareItem, QLabel*> m_icons;
    std::map<quendal::FirmwareItem, QLabel*> m_texts;
    std::map<quendal::FirmwareItem, quendal::FirmwareState> m_states;
    QLabel* m_counter = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_close = nullptr;
    bool m_busy = false;
};
