#pragma once

#include "documents/text_search.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quendal {
class CellTable;
class GridControl;
class Operator;
} // namespace quendal

namespace quendal::gui {

// The program editor's modeless search and replace dialog. It belongs to the
// editor that opened it; the search itself is TextSearch in the core.
class CDlgSuchen : public QDialog {
    Q_OBJECT
public:
    CDlgSuchen(QWidget* editor, CellTable& grid, GridControl& control, Operator& op);

    TextSearch& state() { return m_search; }
    QComboBox* searchField() const { return m_searchText; }
    QLineEdit* replaceField() const { return m_replaceText; }
    QPushButton* searchButton() const { return m_searchButton; }
    QPushButton* replaceButton() const { return m_replaceButton; }

    // Shows the dialog at the editor's right edge and activates it.
    void showBesideEditor();

    void search();          // button 1
    void replace();         // button 1163
    void reject() override; // Cancel

private:
    std::string searchText() const;
    void showHistory();

    CellTable& m_grid;
    GridControl& m_control;
    Operator& m_operator;
    TextSearch m_search;
    QWidget* m_editor;
    QComboBox* m_searchText;
    QLineEdit* m_replaceText;
    QLabel* m_replaceLabel;
    QPushButton* m_searchButton;
    QPushButton* m_replaceButton;
};

} // namespace quendal::gui
