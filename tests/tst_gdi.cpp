// BitBlt over picture-box device contexts: the three raster operations bit for bit, clipping
// to both surfaces, a box blitted onto itself, bad arguments, and what a blit leaves on the
// screen of a box with and without AutoRedraw.
#include "platform/gdi.h"
#include "platform/forms/design.h"
#include "platform/forms/units.h"

#include <QRandomGenerator>
#include <QScreen>
#include <QtTest>
#include <climits>
#include <memory>

using namespace forms;

#include "guidetest.h"

using namespace guidetest;

namespace {

// A borderless box of w x h pixels on a host widget.
std::unique_ptr<PictureBox> makeBox(QWidget *host, int w, int h, int left = 0)
{
    // Sizes and left are given in pixels and converted, as Move takes twips. Without a border the
    // whole box is drawing surface, so w x h is also the size of its image. The caller owns the
    // box, and it must go before the host, which is its Qt parent.
    auto box = std::make_unique<PictureBox>(host);
    box->BorderStyle(BorderNone);
    box->Move(left * TwipsPerPixel, 0, w * TwipsPerPixel, h * TwipsPerPixel);
    return box;
}

// Drops the top byte. QImage::pixel gives an opaque pixel an alpha of 0xFF, while constants such
// as Untouched have 0 there, so unmasked values would never match.
QRgb rgb(QRgb p) { return p & 0x00FFFFFF; }

// Source pixel (i, j) of the clipping cases: its coordinates readable in its colour.
QRgb marked(int i, int j) { return qRgb(0x10 * (i + 1), 0x10 * (j + 1), 0xAA); }
// Can't be mistaken for a marked pixel: its blue is 0x03, and theirs is 0xAA.
constexpr QRgb Untouched = 0x00010203;

// A surface written as rows of cells: ".." a pixel left as it was, "ij" the pixel taken from
// source (i, j).
QStringList cellsOf(const QImage &img)
{
    // One string per row, so a failed comparison shows which source pixel landed where. For
    // example 0x3020AA is marked(2, 1) and reads "21".
    QStringList rows;
    for (int y = 0; y < img.height(); ++y) {
        QStringList cells;
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = rgb(img.pixel(x, y));
            if (p == Untouched) {
                cells << "..";
                continue;
            }
            QString cell = "??";
            for (int i = 0; i < 9; ++i)
                for (int j = 0; j < 9; ++j)
                    if (p == rgb(marked(i, j)))
                        cell = QString::number(i) + QString::number(j);
            cells << cell;
        }
        rows << cells.join(' ');
    }
    return rows;
}

void fillRandom(QImage &img, quint32 seed)
{
    // A fixed seed gives the same pixels on every run, so a failure can be repeated. The top byte
    // is forced to 0xFF to keep each pixel opaque.
    QRandomGenerator gen(seed);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, 0xFF000000 | (gen.generate() & 0x00FFFFFF));
}



} // namespace

// The host is a member, so it outlives the boxes, which are locals of the tests. QTEST_MAIN
// creates the application before this object, as a QWidget member requires.
class tst_gdi : public QObject {
    Q_OBJECT
    QWidget host;

private slots:
    void initTestCase()
    {
        host.resize(200, 100);
        host.show();
        // The tests that compare the screen need a window that is really shown, so nothing runs
        // until it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
    }

    void rasterOperationsAreExactPerPixel_data()
    {
        QTest::addColumn<quint32>("rop");
        QTest::addRow("SRCCOPY") << quint32(SRCCOPY);
        QTest::addRow("SRCAND") << quint32(SRCAND);
        QTest::addRow("SRCPAINT") << quint32(SRCPAINT);
    }
    void rasterOperationsAreExactPerPixel()
    {
        QFETCH(quint32, rop);
        // The two boxes differ in size, and the blit uses different offsets in each, so mixing up
        // the surfaces, their row lengths or their origins would show.
        auto dest = makeBox(&host, 37, 23), src = makeBox(&host, 41, 29);
        fillRandom(dest->surface(), 1);
        fillRandom(src->surface(), 2);
        // These keep the pixels from before the blit. QImage shares its data until one side is
        // written to, so the blit does not change the copies.
        const QImage before = dest->surface(), source = src->surface();

        // The rectangle fits both surfaces (3 + 30 = 33 of 37 columns in the destination, 5 + 30 =
        // 35 of 41 in the source), so no clipping is involved here.
        QCOMPARE(BitBlt(dest->hDC(), 3, 2, 30, 20, src->hDC(), 5, 4, rop), 1);

        const QImage &after = dest->surface();
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x) {
                const QRgb d = rgb(before.pixel(x, y));
                QRgb expected = d;
                if (x >= 3 && x < 33 && y >= 2 && y < 22) {
                    // Destination (3, 2) comes from source (5, 4), hence two added to both
                    // coordinates.
                    const QRgb s = rgb(source.pixel(x + 2, y + 2));
                    // Taking one channel with d = 0xF0 and s = 0x3C: SRCCOPY gives 0x3C, SRCAND
                    // 0x30 and SRCPAINT 0xFC. Pixels outside the rectangle must keep d.
                    expected = rop == SRCCOPY ? s : rop == SRCAND ? (d & s) : (d | s);
                }
                if (rgb(after.pixel(x, y)) != expected)
                    QFAIL(qPrintable(QString("pixel (%1, %2): %3, expected %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(rgb(after.pixel(x, y)), 6, 16, QChar('0'))
                                         .arg(expected, 6, 16, QChar('0'))));
            }
        QCOMPARE(src->surface(), source); // the source is only read
    }

    // A 5 x 4 destination, a 4 x 3 source, copied.
    void clipsToBothSurfaces_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("xs");
        QTest::addColumn<int>("ys");
        QTest::addColumn<QStringList>("expected");
        const QString empty = ".. .. .. .. ..";
        // Used where clipping leaves no pixel at all. Such a blit still returns 1, as the test
        // expects for every row.
        const QStringList nothing{empty, empty, empty, empty};
        QTest::addRow("inside both") << 1 << 1 << 2 << 2 << 1 << 0
                                     << QStringList{empty, ".. 10 20 .. ..", ".. 11 21 .. ..", empty};
        QTest::addRow("past the left edge")
            << -1 << 0 << 3 << 1 << 0 << 0 << QStringList{"10 20 .. .. ..", empty, empty, empty};
        QTest::addRow("past the top edge")
            << 0 << -2 << 1 << 3 << 0 << 0 << QStringList{"02 .. .. .. ..", empty, empty, empty};
        QTest::addRow("past the right edge")
            << 3 << 0 << 4 << 1 << 0 << 1 << QStringList{".. .. .. 01 11", empty, empty, empty};
        QTest::addRow("past the bottom edge")
            << 0 << 2 << 1 << 3 << 2 << 0 << QStringList{empty, empty, "20 .. .. .. ..", "21 .. .. .. .."};
        // The cut at the left and top moves the source origin too: destination (0, 0) gets source
        // (1, 1). The source ends at column 3 and row 2, so only three by two cells are filled.
        QTest::addRow("over every edge")
            << -1 << -1 << 100 << 100 << 0 << 0 << QStringList{"11 21 31 .. ..", "12 22 32 .. ..", empty, empty};
        // The first two columns have no source pixel, so their destinations at x = 1 and 2 are
        // skipped, not filled. Source column 0 lands at x = 3.
        QTest::addRow("source left of its surface")
            << 1 << 1 << 3 << 1 << -2 << 0 << QStringList{empty, ".. .. .. 00 ..", empty, empty};
        QTest::addRow("source above its surface")
            << 0 << 0 << 1 << 3 << 1 << -1 << QStringList{empty, "10 .. .. .. ..", "11 .. .. .. ..", empty};
        QTest::addRow("source right of its surface")
            << 0 << 0 << 3 << 1 << 2 << 2 << QStringList{"22 32 .. .. ..", empty, empty, empty};
        QTest::addRow("source below its surface")
            << 4 << 0 << 1 << 4 << 3 << 1 << QStringList{".. .. .. .. 31", ".. .. .. .. 32", empty, empty};
        // Cutting one column at the left moves the source start from 2 to 3, its last column. Only
        // destination row 3 exists, so the single cell "30" is left.
        QTest::addRow("clipped by both at once")
            << -1 << 3 << 3 << 3 << 2 << 0 << QStringList{empty, empty, empty, "30 .. .. .. .."};
        // x = 5 is the first column past a surface five wide.
        QTest::addRow("wholly off the destination") << 5 << 0 << 2 << 2 << 0 << 0 << nothing;
        QTest::addRow("wholly off the source") << 0 << 0 << 2 << 2 << 4 << 0 << nothing;
        QTest::addRow("zero width") << 0 << 0 << 0 << 2 << 0 << 0 << nothing;
        QTest::addRow("zero height") << 0 << 0 << 2 << 0 << 0 << 0 << nothing;
        // A negative size draws nothing; the rectangle is neither turned round nor mirrored.
        QTest::addRow("negative width") << 2 << 0 << -2 << 2 << 2 << 0 << nothing;
        QTest::addRow("negative height") << 0 << 2 << 2 << -2 << 0 << 2 << nothing;
        // Both origins lie equally far out, so cutting 1000000000 from each side brings them to
        // (0, 0) together, and the whole 4 x 3 source is copied.
        QTest::addRow("huge rectangle") << -1000000000 << -1000000000 << 2000000000 << 2000000000 << -1000000000
                                        << -1000000000
                                        << QStringList{"00 10 20 30 ..", "01 11 21 31 ..", "02 12 22 32 ..", empty};
        // INT_MAX + INT_MAX does not fit in 32 bits, so the far edge has to be worked out in a
        // wider type or without adding.
        QTest::addRow("ends of the 32-bit range")
            << INT_MAX << INT_MAX << INT_MAX << INT_MAX << INT_MIN << INT_MIN << nothing;
        // INT_MIN + INT_MAX is -1, so the rectangle ends just before the surface. The distance
        // from INT_MIN up to 0 does not fit in an int either.
        QTest::addRow("from the low end of the range")
            << INT_MIN << INT_MIN << INT_MAX << INT_MAX << INT_MIN << INT_MIN << nothing;
    }
    void clipsToBothSurfaces()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, xs);
        QFETCH(int, ys);
        QFETCH(QStringList, expected);
        auto dest = makeBox(&host, 5, 4), src = makeBox(&host, 4, 3);
        // Filled with the marker colour first, so that any pixel written by the blit stands out.
        dest->surface().fill(Untouched);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 4; ++i)
                src->surface().setPixel(i, j, marked(i, j));

        QCOMPARE(BitBlt(dest->hDC(), x, y, w, h, src->hDC(), xs, ys, SRCCOPY), 1);
        QCOMPARE(cellsOf(dest->surface()), expected);
    }

    // One row of four pixels, copied onto itself with an overlap.
    void blitsOntoItself_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("xs");
        QTest::addColumn<QString>("expected");
        // The source is read as it was before the blit. Copying pixel by pixel from the left would
        // read pixels already overwritten and give "00 00 00 00".
        QTest::addRow("one to the right") << 1 << 0 << "00 00 10 20";
        // The opposite overlap: here it is copying from the right that would go wrong, giving "30
        // 30 30 30". Together the two rows rule out a fixed direction without a buffer.
        QTest::addRow("one to the left") << 0 << 1 << "10 20 30 30";
        QTest::addRow("onto the same place") << 0 << 0 << "00 10 20 30";
    }
    void blitsOntoItself()
    {
        QFETCH(int, x);
        QFETCH(int, xs);
        QFETCH(QString, expected);
        auto box = makeBox(&host, 4, 1);
        for (int i = 0; i < 4; ++i)
            box->surface().setPixel(i, 0, marked(i, 0));
        QCOMPARE(BitBlt(box->hDC(), x, 0, 3, 1, box->hDC(), xs, 0, SRCCOPY), 1);
        QCOMPARE(cellsOf(box->surface()), QStringList{expected});
    }

    void deviceContextsNameTheirBoxes()
    {
        auto a = makeBox(&host, 2, 2), b = makeBox(&host, 2, 2);
        QVERIFY(a->hDC() != 0);
        QVERIFY(a->hDC() != b->hDC());
        QCOMPARE(PictureBox::fromHDC(a->hDC()), a.get());
        QCOMPARE(PictureBox::fromHDC(b->hDC()), b.get());
        QCOMPARE(PictureBox::fromHDC(0), nullptr);
        // Saved before the box is destroyed, since hDC() can't be called on it afterwards.
        const HDC gone = b->hDC();
        b.reset();
        // Destroying a box ends its handle: the lookup gives null, not a pointer to a deleted box.
        QCOMPARE(PictureBox::fromHDC(gone), nullptr);
        // A box made afterwards does not take over the old handle.
        auto c = makeBox(&host, 2, 2);
        QVERIFY(c->hDC() != gone);
        QCOMPARE(PictureBox::fromHDC(gone), nullptr);
    }

    void badArgumentsDrawNothing_data()
    {
        QTest::addColumn<QString>("dest");
        QTest::addColumn<QString>("src");
        QTest::addColumn<quint32>("rop");
        QTest::addRow("null destination") << "null" << "box" << quint32(SRCCOPY);
        QTest::addRow("null source") << "box" << "null" << quint32(SRCCOPY);
        QTest::addRow("unknown destination") << "unknown" << "box" << quint32(SRCCOPY);
        QTest::addRow("unknown source") << "box" << "unknown" << quint32(SRCPAINT);
        QTest::addRow("destination gone") << "gone" << "box" << quint32(SRCAND);
        QTest::addRow("source gone") << "box" << "gone" << quint32(SRCAND);
        QTest::addRow("raster operation 0") << "box" << "box" << quint32(0);
        QTest::addRow("inverting copy") << "box" << "box" << quint32(0x00660046);
        // This row and the next keep the 0xCC byte of SRCCOPY, 0x00CC0020, and change other bits.
        // Both must be refused, so the full 32-bit value has to match.
        QTest::addRow("copy's code with another low word") << "box" << "box" << quint32(0x00CC0000);
        QTest::addRow("copy's code with a high byte") << "box" << "box" << quint32(0xFFCC0020);
    }
    void badArgumentsDrawNothing()
    {
        QFETCH(QString, dest);
        QFETCH(QString, src);
        QFETCH(quint32, rop);
        auto target = makeBox(&host, 3, 3), source = makeBox(&host, 3, 3);
        target->surface().fill(Untouched);
        source->surface().fill(marked(0, 0));
        HDC gone;
        {
            // The box dies at the end of this block, leaving in gone a handle that was once valid.
            auto temporary = makeBox(&host, 3, 3);
            gone = temporary->hDC();
        }
        // Turns the names in the table into handles. "unknown" is a nonzero value that must belong
        // to no box, which makes it a different case from null and from a destroyed box.
        const auto dc = [&](const QString &which, PictureBox *box) -> HDC {
            if (which == "null")
                return 0;
            if (which == "unknown")
                return 0x7FFF0000;
            if (which == "gone")
                return gone;
            return box->hDC();
        };
        // The result is 0 here, unlike a blit that is merely clipped away, which returns 1.
        QCOMPARE(BitBlt(dc(dest, target.get()), 0, 0, 3, 3, dc(src, source.get()), 0, 0, rop), 0);
        QCOMPARE(target->surface().pixel(1, 1) & 0xFFFFFF, Untouched);
        QCOMPARE(source->surface().pixel(1, 1) & 0xFFFFFF, rgb(marked(0, 0)));
    }

    // A blit shows at once. Without AutoRedraw the next repaint the box did not ask for
    // (being uncovered, its window repainted) leaves only its background; with it, it stays.
    void lastsOnScreenAsTheBoxKeepsIt_data()
    {
        QTest::addColumn<bool>("autoRedraw");
        QTest::addColumn<QString>("repaint");
        // Four rows: each AutoRedraw setting with a repaint of the box itself and with one that
        // comes from its window.
        for (bool keep : {false, true})
            for (const char *how : {"box repaint", "window update"})
                QTest::addRow("%s, %s", keep ? "auto-redraw" : "no auto-redraw", how) << keep << QString(how);
    }
    void lastsOnScreenAsTheBoxKeepsIt()
    {
        QFETCH(bool, autoRedraw);
        QFETCH(QString, repaint);
        // Placed at 10 and 30 pixels, six wide, so they don't overlap and the source can't cover
        // the target on the screen.
        auto target = makeBox(&host, 6, 6, 10), source = makeBox(&host, 6, 6, 30);
        target->BackColor(0x00C08040);
        target->AutoRedraw(autoRedraw);
        target->show();
        // The source is hidden on purpose: a blit reads its surface, which doesn't need to be on
        // the screen.
        source->hide();
        source->surface().fill(marked(2, 3));
        // Paints still pending from show and the property changes must be over before the blit, or
        // a late one could wipe the drawing and spoil the comparison.
        settle();
        const QImage blank = target->surface();
        QCOMPARE(onScreen(target.get()), blank);

        QCOMPARE(BitBlt(target->hDC(), 1, 1, 4, 4, source->hDC(), 0, 0, SRCCOPY), 1);
        settle();
        QImage drawn = blank;
        // A 4 x 4 blit at (1, 1) covers pixels 1 to 4 both ways, leaving a one-pixel rim of
        // background in the 6 x 6 box.
        for (int y = 1; y < 5; ++y)
            for (int x = 1; x < 5; ++x)
                drawn.setPixel(x, y, marked(2, 3));
        QCOMPARE(target->surface(), drawn);
        QCOMPARE(onScreen(target.get()), drawn);

        // repaint() paints the box at once, while update() on the host only queues a paint. The
        // settle() after them lets either one finish before the screen is read.
        if (repaint == "box repaint")
            target->repaint();
        else
            host.update();
        settle();
        const QImage kept = autoRedraw ? drawn : blank;
        QCOMPARE(onScreen(target.get()), kept);
        // The surface has to match the screen, so without AutoRedraw it loses the drawing as well.
        // A later blit from this box would then copy background.
        QCOMPARE(target->surface(), kept);
    }

    // A repaint of part of a box without AutoRedraw loses the drawing there and only there,
    // and the surface says what the screen shows.
    void partialRepaintLosesOnlyWhatItRepaints()
    {
        // AutoRedraw isn't set here, so the test relies on a new box having it off.
        auto target = makeBox(&host, 6, 6, 10), source = makeBox(&host, 6, 6, 30);
        target->show();
        source->hide();
        source->surface().fill(marked(1, 1));
        settle();
        const QImage blank = target->surface();
        QCOMPARE(BitBlt(target->hDC(), 0, 0, 6, 6, source->hDC(), 0, 0, SRCCOPY), 1);
        settle();

        // Repaints columns 0 to 2 over the full height, through the widget that does the box's
        // painting.
        target->containerWidget()->repaint(QRect(0, 0, 3, 6));
        settle();
        // The expected image starts as the full drawing, and the three repainted columns are then
        // put back to the background saved before the blit. Columns 3 to 5 must keep the drawing.
        QImage expected = source->surface().copy(0, 0, 6, 6);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 3; ++x)
                expected.setPixel(x, y, blank.pixel(x, y));
        QCOMPARE(target->surface(), expected);
        QCOMPARE(onScreen(target.get()), expected);
    }
};

// Defines a main of its own, so this test is built as a separate program from the main window's.
QTEST_MAIN(tst_gdi)
#include "tst_gdi.moc"
