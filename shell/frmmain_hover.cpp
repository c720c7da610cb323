// Hover highlight: the label under the pointer turns yellow, and a move over the surfaces
// around the labels turns it back. The labels never clear one another: when the pointer
// jumps from one label straight onto another, the first keeps its yellow until the pointer
// passes over it and then over a surface again. Controls with no MouseMove of their own
// (the sprite boxes, the map placeholder, the legend, the boss link, the title line) take
// the moves over them and so neither highlight nor clear.
#include "shell/frmmain.h"

#include <array>

using namespace forms;

namespace {

constexpr std::int16_t FirstHoverId = 1;
constexpr std::int16_t LastHoverId = 7;

// The seven labels by the id each writes into HoverLabel, first to last. The ids follow the
// window's order of labels, not the control numbers: Label8 has id 7.
std::array<Label *, LastHoverId> hoverLabels(const FrmMain &f)
{
    return {f.Label1, f.Label2, f.Label3, f.Label4, f.Label5, f.Label6, f.Label8};
}

} // namespace

void FrmMain::wireHover()
{
    const auto labels = hoverLabels(*this);
    for (std::int16_t id = FirstHoverId; id <= LastHoverId; ++id) {
        Label *const label = labels[id - FirstHoverId];
        label->MouseMove = [this, label, id](int, int, float, float) {
            label->BackColor(colors::Yellow);
            HoverLabel = id;
        };
    }

    Control *const resetting[] = {surface(), FrCharacter, FrMaps, FrMap, lbltxt, PicChap1Map};
    for (Control *c : resetting)
        c->MouseMove = [this](int, int, float, float) { ResetHover(); };
}

void FrmMain::ResetHover()
{
    if (HoverLabel >= FirstHoverId && HoverLabel <= LastHoverId) {
        hoverLabels(*this)[HoverLabel - FirstHoverId]->BackColor(sys::ButtonFace);
        HoverLabel = 0;
    }
}
