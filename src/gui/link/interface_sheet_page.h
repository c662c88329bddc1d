#pragma once

#include "link/controller_type.h"

#include <QWidget>

// One page of the "Interface parameters" sheet. Showing a page selects its
// connection mode; OK applies the page that is showing.
class InterfaceSheetPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual QString title() const = 0;
    virtual quendal::ConnectionMode mode() const = 0;
    // Called when the page becomes the current one.
    virtual void activate() {}
    virtual void apply() = 0;
};
