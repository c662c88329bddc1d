#pragma once

#include <QStringList>
#include <QTreeWidget>

// The rows of a two-column list as "column 0 | column 1".
inline QStringList treeRows(const QTreeWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i)->text(0) + " | " + list->topLevelItem(i)->text(1);
    return rows;
}
