/*
 * Runs the two profile windows from one template, with a twin table supplying whatever differs.
 * Construction builds the design from the twin and wires the handlers; loading then starts the
 * portrait timer and writes the sheet, and the first tick swaps the loading caption for the
 * portrait. The two windows share Module1::PortraitDelay, which loading reads and a reveal may
 * change. The return label leaves through Module1::ReturnToMainWindow.
 */
#include "windows/frmstat.h"

#include "shell/module1.h"

using namespace forms;

// Keeps a reference to the twin, not a copy, so the twin has to outlive the window.
template <class Self>
FrmStat<Self>::FrmStat(const ProfileTwin &twin) : FormOf<Self>(frmStatDesign(twin)), twin_(twin)
{
    auto label = [this](const char *name) { return this->template control<Label>(name); };
    Frame1 = this->template control<Frame>("Frame1");
    Frame2 = this->template control<Frame>("Frame2");
    Frame3 = this->template control<Frame>("Frame3");
    lblLoading = label("lblLoading");
    PicTavric = this->template control<Image>("PicTavric");
    lblGeneral = label("lblGeneral");
    Line1 = this->template control<Line>("Line1");
    Line2 = this->template control<Line>("Line2");
    lblStrength = label("lblStrength");
    Label1 = label("Label1");
    Label2 = label("Label2");
    Label3 = label("Label3");
    Label4 = label("Label4");
    // The count has to match the bars the design lays out, ShpStat(0) to ShpStat(4).
    ShpStat = this->template controlArray<Shape>("ShpStat", 5);
    lblBack = label("lblBack");
    TimeLoad = this->timer("TimeLoad");

    TimeLoad->OnTimer = [this] { TimeLoad_Timer(); };
    lblBack->MouseDown = [this](int b, int s, float x, float y) { lblBack_MouseDown(b, s, x, y); };
    lblBack->MouseUp = [this](int b, int s, float x, float y) { lblBack_MouseUp(b, s, x, y); };
    lblBack->Click = [this] { lblBack_Click(); };
}

template <class Self>
QString FrmStat<Self>::BuildSheet(const ProfileSheet &s)
{
    const QString CrLf = QStringLiteral("\r\n");
    return QStringLiteral("--Personal Information--") + CrLf + s.name + CrLf + s.age + CrLf + s.training + CrLf +
           s.master + CrLf + CrLf + QStringLiteral("--Legendary Knight/Chosen--") + CrLf + s.discovery + CrLf +
           s.trigger + CrLf + s.chosenLevel + CrLf + s.element + CrLf + CrLf + QStringLiteral("Bio:") + CrLf +
           s.bio.join(QString()) + CrLf + CrLf + QStringLiteral("--History--") + CrLf + s.history.join(QString());
}

template <class Self>
void FrmStat<Self>::Form_Load()
{
    // The delay counts from here, while the window is still loading and not yet visible.
    TimeLoad->Interval(Module1::PortraitDelay);
    // The design leaves the timer disabled, so the portrait would stay hidden without this line.
    TimeLoad->Enabled(true);
    lblBack->ForeColor(colors::Blue);
    Module1::CentreForm(*this);
    lblGeneral->Caption(BuildSheet(twin_.sheet));
}

// The portrait reveal: once per opening, since it stops its own timer.
template <class Self>
void FrmStat<Self>::TimeLoad_Timer()
{
    lblLoading->Visible(false);
    PicTavric->Visible(true);
    // The new value takes effect at the next Form_Load of either window, so once Corvane's
    // portrait has appeared, Tavric's next one is affected too.
    if (twin_.revealShortensDelay)
        Module1::PortraitDelay = 1;
    TimeLoad->Enabled(false);
}

template <class Self>
void FrmStat<Self>::lblBack_MouseDown(int, int, float, float)
{
    lblBack->ForeColor(colors::Red);
}

template <class Self>
void FrmStat<Self>::lblBack_MouseUp(int, int, float, float)
{
    lblBack->ForeColor(colors::Blue);
}

// The MouseUp before the Click has already made the label blue again.
template <class Self>
void FrmStat<Self>::lblBack_Click()
{
    Module1::ReturnToMainWindow(*this);
}

// The template bodies live in this file and the header declares both instantiations extern, so a
// further twin class needs its own line here to link.
template class FrmStat<FrmStatTav>;
template class FrmStat<FrmStatCorvane>;

FrmStatTav::FrmStatTav() : FrmStat(TavTwin) {}

FrmStatCorvane::FrmStatCorvane() : FrmStat(CorvaneTwin) {}
