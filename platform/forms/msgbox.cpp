#include "platform/forms/msgbox.h"

#include "platform/forms/controls.h"
#include "platform/forms/font.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace forms {

int MsgBox(const QString &prompt, int, const QString &title)
{
    QMessageBox box;
    box.setWindowTitle(title.isEmpty() ? QCoreApplication::applicationName() : title);
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    box.setText(displayText(prompt));
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.setFont(toQFont(defaultFont()));
    box.exec();
    return vbOK;
}

} // namespace forms
