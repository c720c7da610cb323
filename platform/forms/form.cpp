#include "platform/forms/form.h"

#include "platform/forms/app.h"
#include "platform/forms/form_window.h"
#include "platform/forms/units.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

namespace forms {

FormWindow::FormWindow(Form *form, Qt::WindowFlags flags) : QWidget(nullptr, flags), form_(form) {}

void FormWindow::closeEvent(QCloseEvent *e)
{
    // The window goes only through its form; a disabled form cannot be closed at all.
    e->ignore();
    if (form_ && form_->Enabled())
        form_->QueryClose();
}

namespace {

// The window's own client area: background colour and picture, and the window's mouse events.
class Surface : public Control {
public:
    Surface(QWidget *parent, OleColor back, const QImage &picture) : Control(parent), back_(back), picture_(picture) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), resolve(back_));
        if (!picture_.isNull())
            p.drawImage(0, 0, picture_);
    }

private:
    OleColor back_;
    QImage picture_;
};

void applyCaption(CaptionedControl *c, const Settings &s)
{
    if (s.font)
        c->Font(*s.font);
    if (s.backColor)
        c->BackColor(*s.backColor);
    if (s.foreColor)
        c->ForeColor(*s.foreColor);
    c->Caption(s.caption);
}

QImage loadPicture(const QString &path) { return path.isEmpty() ? QImage() : QImage(path); }

Qt::WindowFlags flagsFor(const FormDesign &d)
{
    Qt::WindowFlags f = d.showInTaskbar ? Qt::Window : Qt::Tool;
    if (d.borderStyle == BorderNone)
        return f | Qt::FramelessWindowHint;
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (d.controlBox)
        f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return f;
}

} // namespace

Form::Form(const FormDesign &design) : design_(design)
{
    window_ = new FormWindow(this, flagsFor(design_));
    window_->setWindowTitle(design_.caption);
    if (!design_.icon.isEmpty())
        window_->setWindowIcon(QIcon(QPixmap::fromImage(QImage(design_.icon))));
    window_->setAttribute(Qt::WA_QuitOnClose, false);
    surface_ = new Surface(window_, design_.backColor, loadPicture(design_.picture));
    buildMenus();
    build();
    const int w = px(design_.clientWidth), h = px(design_.clientHeight), mb = menuBarPx();
    if (menuBar_)
        menuBar_->setGeometry(0, 0, w, mb);
    surface_->setGeometry(0, mb, w, h);
    window_->setFixedSize(w, h + mb);
}

Form::~Form()
{
    if (window_) {
        window_->detach();
        delete window_;
    }
}

QString Form::key(const char *name, int index)
{
    return index < 0 ? QString::fromLatin1(name) : QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QWidget *Form::window() const { return window_; }

QString Form::Caption() const { return window_->windowTitle(); }
void Form::Caption(const QString &text) { window_->setWindowTitle(text); }

int Form::menuBarPx() const { return menuBar_ ? menuBar_->sizeHint().height() : 0; }

float Form::Width() const
{
    const int border = design_.borderStyle == BorderNone ? 0 : FrameBorderPx;
    return float(design_.clientWidth) + float(2 * border * TwipsPerPixel);
}

float Form::Height() const
{
    const int border = design_.borderStyle == BorderNone ? 0 : FrameBorderPx;
    const int title = design_.borderStyle == BorderNone ? 0 : TitleBarPx;
    return float(design_.clientHeight) + float((2 * border + title + menuBarPx()) * TwipsPerPixel);
}

void Form::Move(float left, float top)
{
    left_ = left;
    top_ = top;
    window_->move(px(left), px(top));
}

void Form::Show()
{
    if (unloaded_)
        return;
    if (!loaded_) {
        loaded_ = true;
        App::get().loaded(this);
        for (Timer *t : std::as_const(timers_))
            t->release();
        Form_Load();
        if (!loaded_)
            return; // the load unloaded the form again
    }
    window_->show();
    // The offscreen platform used by the tests has no stacking of windows to change.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        window_->raise();
        window_->activateWindow();
    }
}

void Form::Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    for (Timer *t : std::as_const(timers_))
        t->kill();
    window_->hide();
    const bool wasLoaded = loaded_;
    loaded_ = false;
    released();
    if (wasLoaded)
        App::get().unloaded(this);
    // The caller may be one of this form's own handlers: the objects go when it has returned.
    deleteLater();
}

void Form::build()
{
    for (const ControlRow &row : design_.controls) {
        const QString parentName = QString::fromLatin1(row.container);
        QWidget *parent = surface_;
        if (!parentName.isEmpty()) {
            auto *c = qobject_cast<Control *>(controls_.value(parentName));
            Q_ASSERT_X(c, "Form::build", "a container is listed before its controls");
            parent = c->containerWidget();
        }
        const Settings &s = row.set;
        const QString k = key(row.name, row.index);
        if (row.kind == Kind::Timer) {
            auto *t = new Timer(this);
            t->hold(); // until the form loads
            t->Interval(s.interval);
            t->Enabled(s.enabled);
            t->setObjectName(k);
            timers_.insert(k, t);
            continue;
        }
        Control *c = nullptr;
        switch (row.kind) {
        case Kind::Label: {
            auto *l = new Label(parent);
            l->Move(row.left, row.top, row.width, row.height);
            l->Alignment(s.alignment);
            l->BackStyle(s.transparent ? BackTransparent : BackOpaque);
            applyCaption(l, s);
            l->AutoSize(s.autoSize);
            c = l;
            break;
        }
        case Kind::Frame: {
            auto *f = new Frame(parent);
            f->Move(row.left, row.top, row.width, row.height);
            applyCaption(f, s);
            c = f;
            break;
        }
        case Kind::PictureBox: {
            auto *p = new PictureBox(parent);
            p->BorderStyle(s.borderStyle.value_or(BorderFixedSingle));
            p->Move(row.left, row.top, row.width, row.height);
            if (s.backColor)
                p->BackColor(*s.backColor);
            if (s.foreColor)
                p->ForeColor(*s.foreColor);
            p->AutoRedraw(s.autoRedraw);
            p->PixelScale(s.pixelScale);
            p->AutoSize(s.autoSize);
            if (!s.picture.isEmpty())
                p->Picture(loadPicture(s.picture));
            c = p;
            break;
        }
        case Kind::Image: {
            auto *i = new Image(parent);
            i->Move(row.left, row.top, row.width, row.height);
            i->BorderStyle(s.borderStyle.value_or(BorderNone));
            if (!s.picture.isEmpty())
                i->Picture(loadPicture(s.picture));
            if (!s.toolTip.isEmpty())
                i->ToolTipText(s.toolTip);
            c = i;
            break;
        }
        case Kind::Shape: {
            auto *sh = new Shape(parent);
            sh->Move(row.left, row.top, row.width, row.height);
            sh->BackStyle = s.transparent ? BackTransparent : BackOpaque;
            if (s.backColor)
                sh->BackColor = *s.backColor;
            sh->BorderStyle = s.borderStyle.value_or(1);
            if (s.borderColor)
                sh->BorderColor = *s.borderColor;
            sh->BorderWidth = s.borderWidth;
            sh->FillStyle = s.fillStyle.value_or(FillTransparent);
            if (s.fillColor)
                sh->FillColor = *s.fillColor;
            c = sh;
            break;
        }
        case Kind::Line: {
            auto *ln = new Line(parent);
            if (s.borderColor)
                ln->BorderColor = *s.borderColor;
            ln->BorderWidth = s.borderWidth;
            ln->Coordinates(row.left, row.top, row.width, row.height);
            c = ln;
            break;
        }
        case Kind::ComboBox: {
            auto *cb = new ComboBox(parent);
            cb->Move(row.left, row.top, row.width, row.height);
            for (const QString &item : s.items)
                cb->AddItem(item);
            cb->Text(s.caption);
            c = cb;
            break;
        }
        case Kind::Timer:
            break;
        }
        c->Name = QString::fromLatin1(row.name);
        c->Index = row.index;
        c->setObjectName(k);
        c->Visible(s.visible);
        controls_.insert(k, c);
    }
    // Rows run from the top of the stacking order down: raise the last first.
    for (auto it = design_.controls.rbegin(); it != design_.controls.rend(); ++it)
        if (QWidget *w = controls_.value(key(it->name, it->index)))
            w->raise();
}

void Form::buildMenus()
{
    if (design_.menus.empty())
        return;
    menuBar_ = new QMenuBar(window_);
    menuBar_->setNativeMenuBar(false);
    menuBar_->setFont(toQFont(defaultFont()));
    QHash<QString, QMenu *> submenus;
    // A row with children is a menu; every other row is an entry.
    auto hasChildren = [this](const char *name) {
        for (const MenuRow &r : design_.menus)
            if (qstrcmp(r.parent, name) == 0)
                return true;
        return false;
    };
    for (const MenuRow &row : design_.menus) {
        const QString name = QString::fromLatin1(row.name);
        const QString caption = QString::fromUtf8(row.caption);
        QMenu *parentMenu = *row.parent ? submenus.value(QString::fromLatin1(row.parent)) : nullptr;
        QAction *action = nullptr;
        QMenu *sub = nullptr;
        if (hasChildren(row.name) || !*row.parent) {
            sub = new QMenu(caption, window_);
            sub->setFont(toQFont(defaultFont()));
            action = parentMenu ? parentMenu->addMenu(sub) : menuBar_->addMenu(sub);
            submenus.insert(name, sub);
        } else {
            action = parentMenu->addAction(caption);
            if (*row.shortcut) {
                action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
                action->setShortcutContext(Qt::WindowShortcut);
                // The shortcut must work with the menu closed: the window holds the action too.
                window_->addAction(action);
            }
        }
        auto *m = new Menu(this, action, sub);
        m->Name = name;
        m->setObjectName(name);
        m->Checked(row.checked);
        m->Enabled(row.enabled);
        menus_.insert(name, m);
    }
}

} // namespace forms
