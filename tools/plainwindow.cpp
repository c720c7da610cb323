// qlx-plainwindow: the yardstick the benchmark (tools/bench-perf.sh) holds the guide against.
// A plain Qt Widgets window of the main window's shape, written the way Qt's own examples
// would: a 549 x 311 client under six menus, the chapter labels, the character names, a
// walkthrough text that a click on a chapter label changes, and a 25 x 41 box that paints a
// walking figure every 150 ms. It uses nothing of the guide's forms layer.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

namespace {

QFont sans(int pixels)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    return f;
}

// The box paints every one of its pixels, so Qt need not paint what lies beneath it.
class WalkingBox : public QWidget {
public:
    explicit WalkingBox(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        connect(&timer_, &QTimer::timeout, this, [this] {
            step_ = (step_ + 1) % 4;
            update();
        });
        timer_.start(150);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().button());
        // A head, a body and two legs that swing apart and together.
        const int swing = (step_ % 2) ? 0 : (step_ == 0 ? 3 : -3);
        p.fillRect(10, 1, 9, 9, QColor(230, 190, 150));
        p.fillRect(8, 10, 13, 12, QColor(60, 60, 200));
        p.fillRect(9 + swing, 22, 4, 11, QColor(90, 60, 30));
        p.fillRect(16 - swing, 22, 4, 11, QColor(90, 60, 30));
    }

private:
    QTimer timer_;
    int step_ = 0;
};

class ChapterLabel : public QLabel {
public:
    ChapterLabel(const QString &text, QWidget *parent, QLabel *target, QString shows)
        : QLabel(text, parent), target_(target), shows_(std::move(shows))
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent *) override { target_->setText(shows_); }

private:
    QLabel *target_;
    QString shows_;
};

const char *const Walkthrough =
    "Chapter one: The New beginning\n\nThis chapter has it all. To the East, there is a small village. Here, "
    "you can restore health, buy/sell items, upgrade weapon/armor, or even talk with the local villagers for clue "
    "about your whereabouts.\n\nChapter one enemies can be little difficult, but in time it'll become easier.\n\n"
    "In the South-East, you'll encounter your first portal. There, you'll fight your first boss; Pyrrak.";

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Plain window"));

    const char *const menus[][3] = {{"&File", "E&xit", nullptr},
                                    {"&Map", "Chapter &1", "Chapter &2"},
                                    {"&Character Info", "&Tavric Ulmark", "&Corvane Harkell"},
                                    {"&Option", "S&prite is on", nullptr},
                                    {"&Help", "&About", nullptr},
                                    {"&Extra", "W&atch short intro", nullptr}};
    window.menuBar()->setFont(sans(10));
    for (const auto &m : menus) {
        QMenu *menu = window.menuBar()->addMenu(QString::fromLatin1(m[0]));
        menu->setFont(sans(10));
        for (int i = 1; i < 3 && m[i]; ++i)
            menu->addAction(QString::fromLatin1(m[i]));
    }
    QObject::connect(window.menuBar()->actions().first()->menu()->actions().first(), &QAction::triggered, &app,
                     &QApplication::quit);

    auto *client = new QWidget(&window);
    client->setFixedSize(549, 311);
    window.setCentralWidget(client);

    auto *text = new QLabel(QString::fromLatin1(Walkthrough), client);
    text->setFont(sans(10));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setGeometry(376, 16, 161, 249);

    const struct {
        const char *caption;
        int top;
    } chapters[] = {{"Chapter 1: New beginning", 136},
                    {"Chapter 2: The Future", 168},
                    {"Chapter 3: The Pass", 200},
                    {"Chapter 4: Betrayal", 232},
                    {"Chapter 5: My Sacrifice", 264}};
    for (const auto &c : chapters) {
        const bool first = c.top == chapters[0].top;
        auto *l = new ChapterLabel(QString::fromLatin1(c.caption), client, text,
                                   first ? QString::fromLatin1(Walkthrough) : QStringLiteral("Not Available for demo..."));
        l->setFont(sans(13));
        l->move(8, c.top);
        l->adjustSize();
    }
    for (const auto &[name, top] : {std::pair{"Tavric Ulmark", 16}, std::pair{"Corvane Harkell", 72}}) {
        auto *l = new QLabel(QString::fromLatin1(name), client);
        l->setFont(sans(15));
        l->move(40, top);
        l->adjustSize();
    }
    auto *title = new QLabel(QStringLiteral("Quillmere 2: Electronic Strategy Guide"), client);
    title->setFont(sans(10));
    title->setGeometry(0, 296, 545, 17);

    auto *box = new WalkingBox(client);
    box->setGeometry(8, 16, 25, 41);

    window.show();
    return QApplication::exec();
}
