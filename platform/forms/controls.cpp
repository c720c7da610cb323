#include "platform/forms/controls.h"

#include "platform/forms/units.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHash>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>

namespace forms {

QString displayText(const QString &caption)
{
    QString t = caption;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

namespace {
void drawSunkenBorder(QPainter &p, const QRect &r, int width)
{
    // Two-pixel sunken edge: grey over white outside, black over light grey inside.
    const QColor shadow(128, 128, 128), light(255, 255, 255), dark(0, 0, 0), face(212, 208, 200);
    auto edge = [&](const QRect &q, const QColor &topLeft, const QColor &bottomRight) {
        p.setPen(topLeft);
        p.drawLine(q.topLeft(), q.topRight());
        p.drawLine(q.topLeft(), q.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(q.bottomLeft(), q.bottomRight());
        p.drawLine(q.topRight(), q.bottomRight());
    };
    // r is the whole control; QRect's right() and bottom() are its last column and row, so
    // the outer ring lies on the edge and the inner ring one pixel in, both outside the picture.
    if (width >= 1)
        edge(r, shadow, light);
    if (width >= 2)
        edge(r.adjusted(1, 1, -1, -1), dark, face);
}
} // namespace

// ---------------------------------------------------------------- CaptionedControl

CaptionedControl::CaptionedControl(QWidget *container) : Control(container) { setFont(toQFont(font_)); }

// A setter given the value the control already holds shows nothing new, so it does not
// repaint: the hover highlight sets a label's colour on every move of the pointer over it.
// An auto-size control still fits itself as before.
void CaptionedControl::Caption(const QString &text)
{
    const bool changed = text != caption_;
    caption_ = text;
    captionChanged();
    if (changed)
        update();
}

void CaptionedControl::BackColor(OleColor c)
{
    if (c == backColor_)
        return;
    backColor_ = c;
    update();
}

void CaptionedControl::ForeColor(OleColor c)
{
    if (c == foreColor_)
        return;
    foreColor_ = c;
    update();
}

void CaptionedControl::Font(const FontSpec &f)
{
    const bool changed = f != font_;
    font_ = f;
    setFont(toQFont(f));
    captionChanged();
    if (changed)
        update();
}

// ---------------------------------------------------------------- Label

Label::Label(QWidget *container) : CaptionedControl(container) {}

void Label::Alignment(Align a)
{
    if (a == align_)
        return;
    align_ = a;
    update();
}

void Label::AutoSize(bool on)
{
    autoSize_ = on;
    fit();
}

void Label::BackStyle(int style)
{
    if (style == backStyle_)
        return;
    backStyle_ = style;
    update();
}

// An auto-size label keeps its top and takes the size of its caption.
void Label::fit()
{
    if (!autoSize_)
        return;
    const QFontMetrics fm(font());
    const QStringList lines = displayText(Caption()).split(QLatin1Char('\n'));
    int w = 0;
    for (const QString &l : lines)
        w = std::max(w, fm.horizontalAdvance(l));
    const int width = w * TwipsPerPixel, height = int(lines.size()) * fm.height() * TwipsPerPixel;
    // A centred caption grows or shrinks about its middle, a right-aligned one about its right
    // edge, so the text stays where the design put it.
    int left = Left();
    if (align_ == Align::Center)
        left += (Width() - width) / 2;
    else if (align_ == Align::Right)
        left += Width() - width;
    Move(left, Top(), width, height);
}

void Label::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (backStyle_ == BackOpaque)
        p.fillRect(rect(), resolve(BackColor()));
    p.setPen(resolve(ForeColor()));
    p.setFont(font());
    int flags = Qt::AlignTop;
    flags |= align_ == Align::Center ? Qt::AlignHCenter : align_ == Align::Right ? Qt::AlignRight : Qt::AlignLeft;
    if (!autoSize_)
        flags |= Qt::TextWordWrap;
    p.drawText(rect(), flags, displayText(Caption()));
}

// ---------------------------------------------------------------- Frame

void Frame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor back = resolve(BackColor());
    p.fillRect(rect(), back);
    const QFontMetrics fm(font());
    const int mid = fm.height() / 2;
    // Etched edge: a grey line with a white one inside and below it.
    const QRect r = rect().adjusted(0, mid, -1, -1);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(QColor(255, 255, 255));
    p.drawRect(r.adjusted(1, 1, 0, 0));
    if (!Caption().isEmpty()) {
        const int textWidth = fm.horizontalAdvance(Caption());
        const QRect textRect(8, 0, textWidth + 2, fm.height());
        p.fillRect(textRect, back);
        p.setPen(resolve(ForeColor()));
        p.drawText(textRect.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, Caption());
    }
}

// ---------------------------------------------------------------- PictureBox

class PictureBox::Inside : public Control {
public:
    explicit Inside(PictureBox *box) : Control(box), box_(box)
    {
        MouseDown = [this](int b, int s, float x, float y) {
            if (box_->MouseDown)
                box_->MouseDown(b, s, x, y);
        };
        MouseUp = [this](int b, int s, float x, float y) {
            if (box_->MouseUp)
                box_->MouseUp(b, s, x, y);
        };
        MouseMove = [this](int b, int s, float x, float y) {
            if (box_->MouseMove)
                box_->MouseMove(b, s, x, y);
        };
        Click = [this] {
            if (box_->Click)
                box_->Click();
        };
    }
    float scale() const override { return box_->scale(); }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        // A repaint the box did not ask for loses what was drawn, but only where it repaints.
        if (!box_->autoRedraw_ && !box_->drawnSincePaint_)
            box_->clearSurface(e->region());
        box_->drawnSincePaint_ = false;
        QPainter p(this);
        p.drawImage(0, 0, box_->surface_);
        opaqueUntilPainted(false);
    }

public:
    // The surface is always the inside's size and every paint copies it whole, so a repaint
    // the box asks for need not paint the box, its frame and the window beneath first: it
    // repaints the inside's pixels and nothing else. Only until that paint, though: Qt never
    // repaints an opaque widget for its parent's sake, and a repaint of what lies beneath
    // must still reach the inside and wipe what was drawn there.
    void opaqueUntilPainted(bool on) { setAttribute(Qt::WA_OpaquePaintEvent, on); }

private:
    PictureBox *box_;
};

namespace {
QHash<HDC, PictureBox *> &deviceContexts()
{
    static QHash<HDC, PictureBox *> all;
    return all;
}
HDC lastDeviceContext = 0;
} // namespace

PictureBox::PictureBox(QWidget *container)
    : Control(container), inside_(new Inside(this)), hdc_(++lastDeviceContext)
{
    deviceContexts().insert(hdc_, this);
}

PictureBox::~PictureBox() { deviceContexts().remove(hdc_); }

PictureBox *PictureBox::fromHDC(HDC dc) { return deviceContexts().value(dc, nullptr); }

QWidget *PictureBox::containerWidget() { return inside_; }

void PictureBox::Picture(const QImage &image)
{
    picture_ = image.convertToFormat(QImage::Format_RGB32);
    if (autoSize_)
        AutoSize(true);
    clearSurface();
    surfaceChanged();
}

void PictureBox::AutoSize(bool on)
{
    autoSize_ = on;
    if (on && !picture_.isNull())
        Move(Left(), Top(), (picture_.width() + 2 * borderPx()) * TwipsPerPixel,
             (picture_.height() + 2 * borderPx()) * TwipsPerPixel);
}

void PictureBox::BackColor(OleColor c)
{
    backColor_ = c;
    clearSurface();
    surfaceChanged();
}

void PictureBox::ForeColor(OleColor c) { foreColor_ = c; }

void PictureBox::BorderStyle(int style)
{
    borderStyle_ = style;
    placed();
}

void PictureBox::placed()
{
    Control::placed();
    const int b = borderPx();
    const QSize inner(std::max(0, width() - 2 * b), std::max(0, height() - 2 * b));
    inside_->setGeometry(b, b, inner.width(), inner.height());
    if (surface_.size() != inner) {
        QImage grown(inner, QImage::Format_RGB32);
        grown.fill(resolve(BackColor()));
        if (!picture_.isNull()) {
            QPainter p(&grown);
            p.drawImage(0, 0, picture_);
        }
        if (!surface_.isNull()) {
            QPainter p(&grown);
            p.drawImage(0, 0, surface_);
        }
        surface_ = grown;
        blank_ = false;
    }
    update();
}

void PictureBox::clearSurface(const QRegion &where)
{
    if (surface_.isNull())
        return;
    QPainter p(&surface_);
    if (!where.isNull())
        p.setClipRegion(where);
    else
        blank_ = true;
    p.fillRect(surface_.rect(), resolve(BackColor()));
    if (!picture_.isNull())
        p.drawImage(0, 0, picture_);
}

void PictureBox::Cls()
{
    // Cleared again with nothing drawn since, the box would show the very same pixels: the
    // sprite's tick clears PictureCorv every time, and it need not repaint.
    if (blank_)
        return;
    clearSurface();
    surfaceChanged();
}

void PictureBox::surfaceChanged()
{
    drawnSincePaint_ = true;
    inside_->opaqueUntilPainted(true);
    inside_->update();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (!borderPx())
        return;
    QPainter p(this);
    drawSunkenBorder(p, rect(), borderPx());
}

// ---------------------------------------------------------------- Image

Image::Image(QWidget *container) : Control(container) {}

void Image::Picture(const QImage &image)
{
    const bool changed = image != picture_;
    picture_ = image;
    fit();
    if (changed)
        update();
}

void Image::BorderStyle(int style)
{
    const bool changed = style != borderStyle_;
    borderStyle_ = style;
    fit();
    if (changed)
        update();
}

void Image::fit()
{
    if (picture_.isNull())
        return;
    const int b = borderStyle_ ? 2 : 0;
    Move(Left(), Top(), (picture_.width() + 2 * b) * TwipsPerPixel, (picture_.height() + 2 * b) * TwipsPerPixel);
}

void Image::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int b = borderStyle_ ? 2 : 0;
    if (!picture_.isNull())
        p.drawImage(b, b, picture_);
    if (b)
        drawSunkenBorder(p, rect(), b);
}

// ---------------------------------------------------------------- Shape

Shape::Shape(QWidget *container) : Control(container, false) {}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    if (BackStyle == BackOpaque)
        p.fillRect(r, resolve(BackColor));
    if (FillStyle == FillSolid)
        p.fillRect(r, resolve(FillColor));
    else if (FillStyle == FillDownwardDiagonal)
        p.fillRect(r, QBrush(resolve(FillColor), Qt::FDiagPattern));
    if (BorderStyle != 0 && BorderWidth > 0) {
        const int w = BorderWidth;
        for (int i = 0; i < w; ++i) {
            p.setPen(resolve(BorderColor));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(i, i, -1 - i, -1 - i));
        }
    }
}

// ---------------------------------------------------------------- Line

Line::Line(QWidget *container) : Control(container, false) {}

void Line::Coordinates(int x1, int y1, int x2, int y2)
{
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    const int w = std::max(1, BorderWidth);
    const int l = std::min(px(x1), px(x2)) - w, t = std::min(px(y1), px(y2)) - w;
    const int r = std::max(px(x1), px(x2)) + w, b = std::max(px(y1), px(y2)) + w;
    setGeometry(l, t, r - l + 1, b - t + 1);
    update();
}

void Line::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QPen pen(resolve(BorderColor));
    pen.setWidth(std::max(1, BorderWidth));
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    const QPoint origin = geometry().topLeft();
    p.drawLine(QPoint(px(x1_), px(y1_)) - origin, QPoint(px(x2_), px(y2_)) - origin);
}

// ---------------------------------------------------------------- ComboBox

ComboBox::ComboBox(QWidget *container) : Control(container), box_(new QComboBox(this))
{
    box_->setEditable(true);
    box_->setInsertPolicy(QComboBox::NoInsert);
    box_->setFont(toQFont(defaultFont()));
    // Typing changes the text and nothing else. Qt's completer would finish a typed name
    // inline, and Qt chooses the item whose text was typed when editing finishes (Enter, focus
    // leaving), raising activated as if it had been chosen from the list.
    box_->setCompleter(nullptr);
    disconnect(box_->lineEdit(), &QLineEdit::editingFinished, box_, nullptr);
    connect(box_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        // The chosen item's text is in the box before Click runs.
        box_->setEditText(box_->itemText(index));
        if (Click)
            Click();
    });
}

QString ComboBox::Text() const { return box_->currentText(); }
void ComboBox::Text(const QString &text) { box_->setEditText(text); }
void ComboBox::AddItem(const QString &item)
{
    const QString keep = box_->currentText();
    box_->addItem(item);
    box_->setCurrentIndex(-1);
    box_->setEditText(keep);
}
QStringList ComboBox::List() const
{
    QStringList l;
    for (int i = 0; i < box_->count(); ++i)
        l << box_->itemText(i);
    return l;
}
int ComboBox::ListIndex() const { return box_->currentIndex(); }

void ComboBox::placed()
{
    Control::placed();
    box_->setGeometry(rect());
}

} // namespace forms
