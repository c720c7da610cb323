#include "platform/forms/menu.h"

#include "platform/forms/form.h"

#include <QAction>
#include <QMenu>

namespace forms {

Menu::Menu(Form *form, QAction *action, QMenu *submenu)
    : QObject(form), form_(form), action_(action), submenu_(submenu)
{
    if (submenu_)
        return;
    connect(action_, &QAction::triggered, this, [this] {
        // Choosing an entry never moves its check mark; only the program does.
        showCheck();
        if (!form_->Enabled() || !form_->Loaded())
            return;
        if (Click)
            Click();
    });
}

QString Menu::Caption() const { return action_->text(); }
void Menu::Caption(const QString &text) { action_->setText(text); }

void Menu::Checked(bool on)
{
    checked_ = on;
    showCheck();
}

// Only a checked entry is checkable, so unchecked entries show no empty check box.
void Menu::showCheck()
{
    action_->setCheckable(checked_);
    action_->setChecked(checked_);
}

bool Menu::Enabled() const { return action_->isEnabled(); }
void Menu::Enabled(bool on) { action_->setEnabled(on); }

} // namespace forms
