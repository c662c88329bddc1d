#pragma once

#include <QWidget>

// A live window's form: it knows its view class name (the name saved with
// its position) and sets its texts again when the language changes.
class LiveView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual QString className() const = 0;
    virtual void retranslate() = 0;
    // A form that shrank at opening stands in the top left corner of the
    // main window's client area.
    virtual bool opensAtOrigin() const { return false; }
};
