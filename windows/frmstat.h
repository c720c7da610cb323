// FrmStatTav and FrmStatCorvane: the profile windows of the two main characters. Each shows
// the character's portrait (after a loading caption, when its timer fires), a bar graph of
// five ratings and a personal sheet; the blue label at the bottom hands control back to the
// main window. The main window opens them over itself while it is disabled.
//
// The two are twins: one implementation, FrmStat<Self>, and a table of what differs between
// them (ProfileTwin, in frmstat_design.cpp). Each is still its own window class with its own
// single instance, as the rest of the program reaches them by name. They keep no variables of
// their own; everything they show comes from the design and from the load handler.
#pragma once

#include "platform/forms/forms.h"

#include <QStringList>
#include <array>
#include <vector>

// The lines of a personal sheet that differ between the characters, and the pieces the bio and
// the history are joined from, each piece whole, its blanks included.
struct ProfileSheet {
    QString name, age, training, master;
    QString discovery, trigger, chosenLevel, element;
    QStringList bio;
    QStringList history;
};

// One bar of the graph: its height in twips and its back colour.
struct ProfileBar {
    int height;
    forms::OleColor colour;
};

// Every way in which the two profile windows differ. Places are left, top, width, height in
// twips within the container.
struct ProfileTwin {
    struct Place {
        int left, top, width, height;
    };
    const char *caption;
    int clientWidth, clientHeight;
    Place frame1;
    forms::OleColor frame1Back;
    const char *loadingCaption;
    Place loading;
    forms::Align loadingAlignment;
    bool loadingAutoSize;
    Place portrait;
    int portraitBorder;
    const char *portraitPicture;
    Place frame2, frame3;
    std::array<ProfileBar, 5> bars; // by array index, ShpStat(0) to ShpStat(4)
    int backWidth;
    ProfileSheet sheet;
    // The second character's reveal shortens every later reveal of both windows.
    bool revealShortensDelay;
};

extern const ProfileTwin TavTwin;
extern const ProfileTwin CorvaneTwin;

// The window's design: the controls both windows share, with the twin's values filled in.
forms::FormDesign frmStatDesign(const ProfileTwin &twin);

template <class Self>
class FrmStat : public forms::FormOf<Self> {
public:
    // Controls, as the design names them.
    forms::Frame *Frame1, *Frame2, *Frame3;
    forms::Label *lblLoading, *lblGeneral, *lblBack;
    forms::Image *PicTavric;
    forms::Line *Line1, *Line2;
    forms::Label *lblStrength, *Label1, *Label2, *Label3, *Label4;
    std::vector<forms::Shape *> ShpStat;
    forms::Timer *TimeLoad;

    const ProfileTwin &twin() const { return twin_; }

    // The sheet exactly as the load sets it.
    static QString BuildSheet(const ProfileSheet &s);

    // A close by the platform (window manager, keyboard) returns like the label, so the main
    // window is never left disabled.
    void QueryClose() override { lblBack_Click(); }

protected:
    explicit FrmStat(const ProfileTwin &twin);

private:
    void Form_Load() override;
    void TimeLoad_Timer();
    void lblBack_MouseDown(int Button, int Shift, float X, float Y);
    void lblBack_MouseUp(int Button, int Shift, float X, float Y);
    void lblBack_Click();

    const ProfileTwin &twin_;
};

class FrmStatTav : public FrmStat<FrmStatTav> {
public:
    FrmStatTav();
};

class FrmStatCorvane : public FrmStat<FrmStatCorvane> {
public:
    FrmStatCorvane();
};

extern template class FrmStat<FrmStatTav>;
extern template class FrmStat<FrmStatCorvane>;
