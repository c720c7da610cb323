// Message boxes: modal, a single OK button, no icon, a title. The call waits until the user
// closes the box.
#pragma once

#include <QString>

namespace forms {

enum : int { vbOKOnly = 0, vbOK = 1 };

int MsgBox(const QString &prompt, int buttons = vbOKOnly, const QString &title = QString());

} // namespace forms
