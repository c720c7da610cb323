// The Qt top-level window behind a Form: a menu bar, if the form has menus, over the client
// area, at a fixed size. Closing it by platform means asks the form what to do.
#pragma once

#include <QWidget>

namespace forms {

class Form;

class FormWindow : public QWidget {
    Q_OBJECT
public:
    FormWindow(Form *form, Qt::WindowFlags flags);
    Form *form() const { return form_; }
    void detach() { form_ = nullptr; }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    Form *form_;
};

} // namespace forms
