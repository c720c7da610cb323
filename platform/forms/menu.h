// A menu entry: caption with its access key, shortcut, check mark, enabled state and a Click.
// Check marks change only when the program sets them, never by choosing the entry.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;

namespace forms {

class Form;

class Menu : public QObject {
    Q_OBJECT
public:
    Menu(Form *form, QAction *action, QMenu *submenu);

    QString Name;
    QString Caption() const;
    void Caption(const QString &text);
    bool Checked() const { return checked_; }
    void Checked(bool on);
    bool Enabled() const;
    void Enabled(bool on);

    std::function<void()> Click;

    QAction *action() const { return action_; }
    QMenu *submenu() const { return submenu_; }

private:
    void showCheck();
    Form *form_;
    QAction *action_;
    QMenu *submenu_;
    bool checked_ = false;
};

} // namespace forms
