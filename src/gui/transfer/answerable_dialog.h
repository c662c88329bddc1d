#pragma once

#include <QDialog>
#include <QDialogButtonBox>

#include <functional>

// A modal dialog that tests can answer in advance: while a responder is set,
// run() hands it the filled-in dialog instead of showing it; the responder
// may change the controls as the operator would and returns true for OK.
template <class Dialog> class AnswerableDialog : public QDialog {
public:
    using Responder = std::function<bool(Dialog& dialog)>;

    static void setResponder(Responder responder) { slot() = std::move(responder); }

    // True when the operator (or the responder) chose OK.
    bool run() {
        if (slot())
            return slot()(static_cast<Dialog&>(*this));
        return exec() == QDialog::Accepted;
    }

protected:
    using QDialog::QDialog;

    // OK and Cancel, closing the dialog as accepted or rejected.
    QDialogButtonBox* okCancelButtons() {
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        return buttons;
    }

private:
    static Responder& slot() {
        static Responder instance;
        return instance;
    }
};
