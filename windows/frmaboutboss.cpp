/*
 * Connects the boss sheet's controls to their behaviour and fills in its content. The constructor
 * looks up the designed controls and hooks the return label's mouse events; Form_Load later uses
 * those pointers to reveal the picture and set the texts. Leaving goes through lblReturn_Click,
 * which QueryClose calls too.
 */
#include "windows/frmaboutboss.h"

#include "shell/module1.h"

using namespace forms;

namespace {
// Must stay above StatusText and AdviceText: these strings are initialised at run time, in order
// of definition within this file.
const QString CrLf = QStringLiteral("\r\n");
}

const QString FrmAboutboss::StatusText = QStringLiteral("Name: Pyrrak") + CrLf + QStringLiteral("HP = 2000") + CrLf +
                                         QStringLiteral("Weak: Water and Earth") + CrLf +
                                         QStringLiteral("Immune: Fire") + CrLf + QStringLiteral("Strong: Wind");

const QString FrmAboutboss::AdviceText =
    QStringLiteral("This creature has the worse temper. It relies on ") +
    QStringLiteral("pure strength but not on magic. The best tactic against this monster ") +
    QStringLiteral("is to attack with everything you got. But be sure to raise your ") +
    QStringLiteral("level up to 9 otherwise you'll be his meal.  :(") + CrLf + QStringLiteral("Special: Hell Fire") +
    CrLf + QStringLiteral("This devestating magic spell ") +
    QStringLiteral("will in gulp everything in its path. Luckily, Tavric won't take the ") +
    QStringLiteral("heat (he he, get it?) 'cause he's nat. element is fire. But our friend Corv ") +
    QStringLiteral("Might have some problem... :(");

FrmAboutboss::FrmAboutboss() : FormOf(frmAboutbossDesign())
{
    // Each name must match an entry in frmAboutbossDesign().
    FrameVisual = control<Frame>("FrameVisual");
    Frame1 = control<Frame>("Frame1");
    FrameInfo = control<Frame>("FrameInfo");
    PicPyrrak = control<Image>("PicPyrrak");
    lblStatus = control<Label>("lblStatus");
    lblReturn = control<Label>("lblReturn");
    lblInfo = control<Label>("lblInfo");

    lblReturn->MouseDown = [this](int b, int s, float x, float y) { lblReturn_MouseDown(b, s, x, y); };
    lblReturn->Click = [this] { lblReturn_Click(); };
}

void FrmAboutboss::Form_Load()
{
    // Centring comes before the chapter test, so it happens for every chapter.
    Module1::CentreForm(*this);
    // The window holds only chapter 1's boss; for any other chapter it stays as designed.
    if (Module1::CurrentChapter != 1)
        return;
    // The design hides the picture and gives both labels no caption, so with CurrentChapter at 2
    // they stay hidden and blank.
    PicPyrrak->Visible(true);
    lblStatus->Caption(StatusText);
    lblInfo->Caption(AdviceText);
}

void FrmAboutboss::lblReturn_MouseDown(int, int, float, float) { lblReturn->ForeColor(colors::Red); }

void FrmAboutboss::lblReturn_Click()
{
    // The callback restores the design's blue after MouseDown's red.
    Module1::ReturnToMainWindow(*this, [this] { lblReturn->ForeColor(colors::Blue); });
}
