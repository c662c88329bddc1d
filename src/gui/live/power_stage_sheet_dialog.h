#pragma once

#include <QDialog>

#include <vector>

class CEndstufenSettings;
class QDialogButtonBox;
class QPushButton;
class QTabWidget;

namespace quendal {
class ControllerLink;
}

// The "Powerstage Settings" sheet: one CEndstufenSettings page per axis the
// controller reports ("S"). A page reads its values when it comes to the
// front; Apply writes the values of every page shown so far; OK does the
// same and then sends "SA". A write that fails keeps the sheet open and
// sends no "SA"; Cancel sends nothing.
class PowerStageSheetDialog : public QDialog {
    Q_OBJECT
public:
    PowerStageSheetDialog(quendal::ControllerLink& link, int axes, QWidget* parent = nullptr);

    // The "Current setting" command: asks for the axes and runs the sheet.
    static void run(quendal::ControllerLink& link, QWidget* parent);

    QTabWidget* tabs() const { return m_tabs; }
    CEndstufenSettings* page(int index) const {
        return m_pages.at(static_cast<std::size_t>(index));
    }
    QPushButton* applyButton() const;
    // Shows the first page; false when it cannot be shown (then do not run the sheet).
    bool start();

    void accept() override;

private:
    bool applyPages();
    void pageChanged(int index);
    void updateApply();

    quendal::ControllerLink& m_link;
    QTabWidget* m_tabs;
    QDialogButtonBox* m_buttons;
    std::vector<CEndstufenSettings*> m_pages;
};
