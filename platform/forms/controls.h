// The controls a window is built from: Label, Frame, PictureBox, Image, Shape, Line, ComboBox.
// Each keeps its properties in the program's terms (twips, 0x00BBGGRR colours, design fonts)
// and paints itself; nothing here knows about any particular window.
#pragma once

#include "platform/forms/color.h"
#include "platform/forms/control.h"
#include "platform/forms/font.h"

#include <QImage>
#include <QRegion>
#include <QStringList>
#include <cstdint>

class QComboBox;

namespace forms {

enum class Align { Left = 0, Right = 1, Center = 2 };
enum : int { BackTransparent = 0, BackOpaque = 1 };

// Text with CR LF line breaks as a painter lays it out.
QString displayText(const QString &caption);

// What labels and frames share: a caption in a font, with text and background colours.
class CaptionedControl : public Control {
    Q_OBJECT
public:
    explicit CaptionedControl(QWidget *container);

    QString Caption() const { return caption_; }
    void Caption(const QString &text);
    OleColor BackColor() const { return backColor_; }
    void BackColor(OleColor c);
    OleColor ForeColor() const { return foreColor_; }
    void ForeColor(OleColor c);
    const FontSpec &Font() const { return font_; }
    void Font(const FontSpec &f);

protected:
    // The caption or the font changed: an auto-size control fits itself again.
    virtual void captionChanged() {}

private:
    QString caption_;
    OleColor backColor_ = sys::ButtonFace;
    OleColor foreColor_ = sys::ButtonText;
    FontSpec font_;
};

class Label : public CaptionedControl {
    Q_OBJECT
public:
    explicit Label(QWidget *container);

    Align Alignment() const { return align_; }
    void Alignment(Align a);
    bool AutoSize() const { return autoSize_; }
    void AutoSize(bool on);
    int BackStyle() const { return backStyle_; }
    void BackStyle(int style);

protected:
    void paintEvent(QPaintEvent *) override;
    void captionChanged() override { fit(); }

private:
    void fit();
    Align align_ = Align::Left;
    bool autoSize_ = false;
    int backStyle_ = BackOpaque;
};

class Frame : public CaptionedControl {
    Q_OBJECT
public:
    using CaptionedControl::CaptionedControl;

protected:
    void paintEvent(QPaintEvent *) override;
};

// A device context: the handle by which drawing calls (platform/gdi) name a picture box's
// surface. Every box gets its own when it is made; handles are never reused, so the handle of
// a box that is gone names nothing, and neither does 0.
using HDC = std::int32_t;

// A picture box: a border, and inside it a drawing surface that shows the box's background,
// its stored picture at the top-left, and whatever was drawn on it. With AutoRedraw the
// drawing is kept in a persistent image; without it, it lasts only until the platform next
// repaints the box, as on a screen that keeps no copy.
class PictureBox : public Control {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *container);
    ~PictureBox() override;

    const QImage &Picture() const { return picture_; }
    void Picture(const QImage &image);
    OleColor BackColor() const { return backColor_; }
    void BackColor(OleColor c);
    OleColor ForeColor() const { return foreColor_; }
    void ForeColor(OleColor c);
    int BorderStyle() const { return borderStyle_; }
    void BorderStyle(int style);
    bool AutoRedraw() const { return autoRedraw_; }
    void AutoRedraw(bool on) { autoRedraw_ = on; }
    bool AutoSize() const { return autoSize_; }
    void AutoSize(bool on);
    // Mouse coordinates and drawing in pixels rather than twips.
    bool PixelScale() const { return pixelScale_; }
    void PixelScale(bool on) { pixelScale_ = on; }

    // Clears what was drawn: background colour with the stored picture on it.
    void Cls();

    // The surface drawing calls work on, in pixels of the inside. Call surfaceChanged()
    // after drawing so it shows. Taking it for writing counts as drawing on it.
    QImage &surface()
    {
        blank_ = false;
        return surface_;
    }
    const QImage &surface() const { return surface_; }
    void surfaceChanged();

    // The box's device context, and the box a device context names (nullptr for none).
    HDC hDC() const { return hdc_; }
    static PictureBox *fromHDC(HDC dc);

    QWidget *containerWidget() override;
    float scale() const override { return pixelScale_ ? 1.0f : TwipsPerPixelF; }

protected:
    void paintEvent(QPaintEvent *) override;
    void placed() override;

private:
    class Inside;
    // Background and stored picture again, everywhere or only in the region given.
    void clearSurface(const QRegion &where = QRegion());
    int borderPx() const { return borderStyle_ ? 2 : 0; }
    QImage picture_;
    QImage surface_;
    OleColor backColor_ = sys::ButtonFace;
    OleColor foreColor_ = sys::ButtonText;
    int borderStyle_ = 1;
    bool autoRedraw_ = false;
    bool autoSize_ = false;
    bool pixelScale_ = false;
    bool drawnSincePaint_ = false;
    bool blank_ = false; // nothing drawn since the surface was last cleared whole
    Inside *inside_;
    HDC hdc_;
};

// An image: a stored picture shown at its own size, with an optional border and tooltip.
class Image : public Control {
    Q_OBJECT
public:
    explicit Image(QWidget *container);
    const QImage &Picture() const { return picture_; }
    void Picture(const QImage &image);
    int BorderStyle() const { return borderStyle_; }
    void BorderStyle(int style);
    QString ToolTipText() const { return toolTip(); }
    void ToolTipText(const QString &text) { setToolTip(text); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void fit();
    QImage picture_;
    int borderStyle_ = 0;
};

enum : int { FillSolid = 0, FillTransparent = 1, FillDownwardDiagonal = 5 };

// A rectangle shape. It takes no mouse input: events fall through to what lies beneath.
class Shape : public Control {
    Q_OBJECT
public:
    explicit Shape(QWidget *container);
    OleColor BackColor = sys::Window;
    int BackStyle = BackTransparent;
    OleColor BorderColor = sys::WindowText;
    int BorderStyle = 1; // 0 transparent, 1 solid
    int BorderWidth = 1; // pixels
    OleColor FillColor = colors::Black;
    int FillStyle = FillTransparent;
    // Properties above are read at every paint; call this after changing them.
    void refresh() { update(); }

protected:
    void paintEvent(QPaintEvent *) override;
};

// A line from (X1, Y1) to (X2, Y2) in its container, in twips. It takes no mouse input.
class Line : public Control {
    Q_OBJECT
public:
    explicit Line(QWidget *container);
    void Coordinates(int x1, int y1, int x2, int y2);
    int X1() const { return x1_; }
    int Y1() const { return y1_; }
    int X2() const { return x2_; }
    int Y2() const { return y2_; }
    OleColor BorderColor = sys::WindowText;
    int BorderWidth = 1; // pixels

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

// A drop-down combo box: an editable text with a list. Click comes only from choosing an
// item of the list, never from typing.
class ComboBox : public Control {
    Q_OBJECT
public:
    explicit ComboBox(QWidget *container);
    QString Text() const;
    void Text(const QString &text);
    void AddItem(const QString &item);
    QStringList List() const;
    int ListIndex() const;
    QComboBox *box() const { return box_; }

protected:
    void placed() override;

private:
    QComboBox *box_;
};

} // namespace forms
