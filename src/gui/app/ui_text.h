#pragma once

#include "app/string_table.h"

#include <QString>

// A string of the program's table in the current language, for widgets
// (inside QObject members plain tr() would be Qt's own).
inline QString uiText(int id) {
    return QString::fromStdString(quendal::tr(id));
}
