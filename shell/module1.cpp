/*
 * Keeps the shared state and passes control between windows: the main window is disabled before an
 * information window shows and enabled again before that window unloads.
 */
#include "shell/module1.h"

#include "platform/forms/forms.h"
#include "platform/sound.h"
#include "shell/frmmain.h"

#include <QFile>

namespace Module1 {

std::int16_t CurrentChapter = 0;
QString ClickSoundPath;
std::int16_t PortraitDelay = 0;
std::int16_t OtherCharacterIndex = 0;

void PlayClickSound()
{
    // The file name in the encoding the file system uses, as the sound call expects bytes.
    const QByteArray name = QFile::encodeName(ClickSoundPath);
    sndPlaySoundA(name.constData(), SND_FILENAME | SND_ASYNC);
}

void CentreForm(forms::Form &form)
{
    // On a screen 19200 wide, a form 8400 wide goes to 9600 - 4200 = 5400.
    const float left = forms::Screen::Width() / 2 - form.Width() / 2;
    const float top = forms::Screen::Height() / 2 - form.Height() / 2;
    form.Move(left, top);
}

void OpenInformationWindow(forms::Form &window, Opening how)
{
    if (how == Opening::WithClickSound)
        PlayClickSound();
    FrmMain::instance().Enabled(false);
    window.Show();
}

void ReturnToMainWindow(forms::Form &window, const std::function<void()> &labelBlue)
{
    PlayClickSound();
    // Empty by default, and calling an empty std::function would throw.
    if (labelBlue)
        labelBlue();
    FrmMain::instance().Enabled(true);
    // Last, because labelBlue still needs the window's label.
    window.Unload();
}

} // namespace Module1
