// The built-in pictures as the program loads them from its resources: their pixel sizes
// and BMP colour depths, the exact content of the chapter-1 map and the legend marks, the
// sprite sheet and its mask agreeing pixel for pixel, and the committed files being exactly
// what tools/genassets.cpp draws (the test runs the generator and compares the bytes).
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QImage load(const QString &name)
{
    return QImage(QStringLiteral(":/assets/") + name).convertToFormat(QImage::Format_RGB32);
}

QRgb rgb(const QImage &img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

constexpr QRgb Black = 0x000000, White = 0xFFFFFF, Red = 0xFF0000, Grey = 0xC0C0C0;

// The map: 9 x 10 cells of 20 x 16 pixels; the last grid line on each axis sits on the
// picture's last pixel so that the outer frame is whole.
constexpr int Cols = 9, Rows = 10;
int gridX(int i) { return i == Cols ? 179 : 20 * i; }
int gridY(int j) { return j == Rows ? 159 : 16 * j; }
QRect cellInside(int col, int row)
{
    return QRect(QPoint(gridX(col - 1) + 1, gridY(row - 1) + 1), QPoint(gridX(col) - 1, gridY(row) - 1));
}

// The black pixels of a rectangle, cropped to their bounding box, as a picture of its own.
QImage blackPattern(const QImage &img, const QRect &area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (rgb(img, x, y) == Black)
                box |= QRect(x, y, 1, 1);
    QImage out(box.size(), QImage::Format_Mono);
    out.fill(0);
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            out.setPixel(x, y, rgb(img, box.x() + x, box.y() + y) == Black ? 1 : 0);
    return out;
}

QRect blackBox(const QImage &img, const QRect &area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (rgb(img, x, y) == Black)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Centred: the space left and right (above and below) differs by at most one pixel.
bool centredIn(const QRect &box, const QRect &area)
{
    const int left = box.left() - area.left(), right = area.right() - box.right();
    const int top = box.top() - area.top(), bottom = area.bottom() - box.bottom();
    return std::abs(left - right) <= 1 && std::abs(top - bottom) <= 1;
}

QSet<QRgb> colours(const QImage &img)
{
    QSet<QRgb> set;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            set.insert(rgb(img, x, y));
    return set;
}

quint32 le(const QByteArray &b, int at, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | quint8(b[at + i]);
    return v;
}

QStringList bmpNames(const QString &dir)
{
    QStringList names = QDir(dir).entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
    return names;
}

} // namespace

class tst_assets : public QObject {
    Q_OBJECT

private slots:
    void header_data();
    void header();
    void mapGridLines();
    void mapVillageOutline();
    void mapMarks_data();
    void mapMarks();
    void mapEmptyCells();
    void legendMarks_data();
    void legendMarks();
    void placeholder();
    void spriteMaskMatchesSheet();
    void spriteFrames();
    void spriteHasNoBlackInside();
    void iconPalette();
    void splashTitle();
    void portraits_data();
    void portraits();
    void bossIsBlackAndWhite();
    void resourcesAreTheCommittedFiles();
    void generatorReproducesCommittedFiles();
};

void tst_assets::header_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bits");

    QTest::newRow("map placeholder") << "map_placeholder.bmp" << 180 << 160 << 24;
    QTest::newRow("chapter-1 map") << "chapter1_map.bmp" << 180 << 160 << 24;
    QTest::newRow("shop mark") << "mark_shop.bmp" << 11 << 9 << 24;
    QTest::newRow("treasure mark") << "mark_treasure.bmp" << 11 << 9 << 24;
    QTest::newRow("start mark") << "mark_start.bmp" << 11 << 9 << 24;
    QTest::newRow("exit mark") << "mark_exit.bmp" << 11 << 9 << 24;
    QTest::newRow("sprite sheet") << "sprite_sheet.bmp" << 76 << 33 << 24;
    QTest::newRow("sprite mask") << "sprite_mask.bmp" << 76 << 33 << 24;
    QTest::newRow("icon") << "icon.bmp" << 32 << 32 << 8;
    QTest::newRow("title art") << "splash_title.bmp" << 284 << 249 << 24;
    QTest::newRow("portrait Tavric") << "portrait_tavric.bmp" << 156 << 145 << 24;
    QTest::newRow("portrait Corvane") << "portrait_corvane.bmp" << 140 << 138 << 24;
    QTest::newRow("portrait Nyrelle") << "portrait_nyrelle.bmp" << 119 << 134 << 24;
    QTest::newRow("portrait Vorstag") << "portrait_vorstag.bmp" << 176 << 148 << 24;
    QTest::newRow("portrait Wendric") << "portrait_wendric.bmp" << 115 << 142 << 24;
    QTest::newRow("portrait Veskar") << "portrait_veskar.bmp" << 128 << 162 << 24;
    QTest::newRow("portrait Ilvara") << "portrait_ilvara.bmp" << 141 << 120 << 24;
    QTest::newRow("boss") << "boss_pyrrak.bmp" << 95 << 63 << 24;
}

// Size and depth as the file states them, and as Qt reads it back.
void tst_assets::header()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bits);

    QFile f(QStringLiteral(":/assets/") + name);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(name + " is not built in"));
    const QByteArray b = f.readAll();
    QVERIFY(b.size() >= 54);
    QCOMPARE(b.left(2), QByteArray("BM"));
    QCOMPARE(int(le(b, 2, 4)), int(b.size()));   // file size field
    QCOMPARE(int(le(b, 14, 4)), 40);             // plain BITMAPINFOHEADER
    QCOMPARE(int(le(b, 18, 4)), width);
    QCOMPARE(int(le(b, 22, 4)), height);         // positive: rows stored bottom-up
    QCOMPARE(int(le(b, 26, 2)), 1);              // planes
    QCOMPARE(int(le(b, 28, 2)), bits);
    QCOMPARE(int(le(b, 30, 4)), 0);              // uncompressed
    const int stride = ((width * bits + 31) / 32) * 4;
    QCOMPARE(int(b.size()) - int(le(b, 10, 4)), stride * height);

    const QImage img(QStringLiteral(":/assets/") + name);
    QCOMPARE(img.size(), QSize(width, height));
    if (bits == 8) {
        QCOMPARE(img.format(), QImage::Format_Indexed8);
        QCOMPARE(img.colorCount(), 256);
    } else {
        QCOMPARE(img.format(), QImage::Format_RGB32);
    }
}

// Every pixel of the 10 vertical and 11 horizontal grid lines is black, the outer right
// and bottom edges included.
void tst_assets::mapGridLines()
{
    const QImage map = load(QStringLiteral("chapter1_map.bmp"));
    for (int i = 0; i <= Cols; ++i)
        for (int y = 0; y < map.height(); ++y)
            QVERIFY2(rgb(map, gridX(i), y) == Black, qPrintable(QStringLiteral("vertical line %1 at y %2").arg(i).arg(y)));
    for (int j = 0; j <= Rows; ++j)
        for (int x = 0; x < map.width(); ++x)
            QVERIFY2(rgb(map, x, gridY(j)) == Black, qPrintable(QStringLiteral("horizontal line %1 at x %2").arg(j).arg(x)));
    QCOMPARE(colours(map), (QSet<QRgb>{Black, White, Red}));
}

// The red line runs round the inside of cells 6 to 9 of rows 1 to 4, and nowhere else: no
// red in the middle of the village, none outside it, and none over the grid.
void tst_assets::mapVillageOutline()
{
    const QImage map = load(QStringLiteral("chapter1_map.bmp"));
    const QRect village(cellInside(6, 1).topLeft(), cellInside(9, 4).bottomRight());
    QRect redBox;
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x)
            if (rgb(map, x, y) == Red) {
                redBox |= QRect(x, y, 1, 1);
                const int depth = std::min({x - village.left(), village.right() - x, y - village.top(),
                                            village.bottom() - y});
                QVERIFY2(depth <= 1, qPrintable(QStringLiteral("red inside the village at %1,%2").arg(x).arg(y)));
            }
    QCOMPARE(redBox, village);
    // Closed all round, broken only where an inner grid line crosses it.
    auto onGrid = [](int x, int y) {
        for (int i = 0; i <= Cols; ++i)
            if (x == gridX(i))
                return true;
        for (int j = 0; j <= Rows; ++j)
            if (y == gridY(j))
                return true;
        return false;
    };
    for (int x = village.left(); x <= village.right(); ++x)
        for (int y : {village.top(), village.bottom()})
            QCOMPARE(rgb(map, x, y), onGrid(x, y) ? Black : Red);
    for (int y = village.top(); y <= village.bottom(); ++y)
        for (int x : {village.left(), village.right()})
            QCOMPARE(rgb(map, x, y), onGrid(x, y) ? Black : Red);
}

void tst_assets::mapMarks_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("mark");

    QTest::newRow("shop 9,1") << 9 << 1 << "mark_shop.bmp";
    QTest::newRow("shop 9,2") << 9 << 2 << "mark_shop.bmp";
    QTest::newRow("shop 8,3") << 8 << 3 << "mark_shop.bmp";
    QTest::newRow("shop 9,3") << 9 << 3 << "mark_shop.bmp";
    QTest::newRow("shop 9,4") << 9 << 4 << "mark_shop.bmp";
    QTest::newRow("start 1,2") << 1 << 2 << "mark_start.bmp";
    QTest::newRow("exit 8,9") << 8 << 9 << "mark_exit.bmp";
    QTest::newRow("exit 7,10") << 7 << 10 << "mark_exit.bmp";
    QTest::newRow("exit 8,10") << 8 << 10 << "mark_exit.bmp";
    QTest::newRow("exit 9,10") << 9 << 10 << "mark_exit.bmp";
}

// Each mark on the map is the legend's glyph, pixel for pixel, centred in its cell.
void tst_assets::mapMarks()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, mark);

    const QImage map = load(QStringLiteral("chapter1_map.bmp"));
    const QImage legend = load(mark);
    const QRect cell = cellInside(col, row);
    const QRect box = blackBox(map, cell);
    QVERIFY2(!box.isEmpty(), "no mark in the cell");
    QVERIFY2(centredIn(box, cell), qPrintable(QStringLiteral("mark at %1,%2 %3x%4 is not centred")
                                                  .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
    QCOMPARE(blackPattern(map, cell), blackPattern(legend, legend.rect()));
}

// Cells without a mark hold no black pixel at all.
void tst_assets::mapEmptyCells()
{
    const QSet<QPair<int, int>> marked = {{9, 1}, {9, 2}, {8, 3}, {9, 3}, {9, 4},
                                          {1, 2}, {8, 9}, {7, 10}, {8, 10}, {9, 10}};
    const QImage map = load(QStringLiteral("chapter1_map.bmp"));
    int empty = 0;
    for (int row = 1; row <= Rows; ++row)
        for (int col = 1; col <= Cols; ++col) {
            if (marked.contains({col, row}))
                continue;
            ++empty;
            QVERIFY2(blackBox(map, cellInside(col, row)).isEmpty(),
                     qPrintable(QStringLiteral("black in cell %1,%2").arg(col).arg(row)));
        }
    QCOMPARE(empty, Cols * Rows - int(marked.size()));
}

void tst_assets::legendMarks_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("shop") << "mark_shop.bmp";
    QTest::newRow("treasure") << "mark_treasure.bmp";
    QTest::newRow("start") << "mark_start.bmp";
    QTest::newRow("exit") << "mark_exit.bmp";
}

// Black on light grey, centred, with a grey margin; and no two marks alike.
void tst_assets::legendMarks()
{
    QFETCH(QString, name);
    const QImage img = load(name);
    QCOMPARE(colours(img), (QSet<QRgb>{Black, Grey}));
    const QRect box = blackBox(img, img.rect());
    QVERIFY(img.rect().adjusted(1, 1, -1, -1).contains(box));
    QVERIFY(centredIn(box, img.rect()));

    for (const char *other : {"mark_shop.bmp", "mark_treasure.bmp", "mark_start.bmp", "mark_exit.bmp"})
        if (name != QLatin1String(other))
            QVERIFY2(load(QLatin1String(other)) != img, other);
}

// White, with one small line of black lettering across the middle.
void tst_assets::placeholder()
{
    const QImage img = load(QStringLiteral("map_placeholder.bmp"));
    QCOMPARE(colours(img), (QSet<QRgb>{Black, White}));
    const QRect box = blackBox(img, img.rect());
    QVERIFY2(box.width() >= 100, "the words do not run across the picture");
    QVERIFY2(box.height() <= 16, "the letters are not small");
    QVERIFY(std::abs(box.center().y() - img.height() / 2) <= 4);
    QVERIFY(std::abs(box.center().x() - img.width() / 2) <= 4);
}

// The mask is black exactly where the sheet holds the figure, white everywhere else.
void tst_assets::spriteMaskMatchesSheet()
{
    const QImage sheet = load(QStringLiteral("sprite_sheet.bmp"));
    const QImage mask = load(QStringLiteral("sprite_mask.bmp"));
    QCOMPARE(mask.size(), sheet.size());
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) {
            const QRgb expected = rgb(sheet, x, y) == Black ? White : Black;
            QVERIFY2(rgb(mask, x, y) == expected, qPrintable(QStringLiteral("mask at %1,%2").arg(x).arg(y)));
        }
}

// Standing frames 2 and 4 are the same; the two steps differ from each other and from the
// standing pose; every frame has a figure and black empty corners.
void tst_assets::spriteFrames()
{
    const QImage sheet = load(QStringLiteral("sprite_sheet.bmp"));
    QImage frame[4];
    for (int i = 0; i < 4; ++i)
        frame[i] = sheet.copy(i * 19, 0, 19, 33);
    QCOMPARE(frame[3], frame[1]);
    QVERIFY(frame[0] != frame[2]);
    QVERIFY(frame[0] != frame[1]);
    QVERIFY(frame[2] != frame[1]);
    for (int i = 0; i < 4; ++i) {
        for (const QPoint corner : {QPoint(0, 0), QPoint(18, 0), QPoint(0, 32), QPoint(18, 32)})
            QVERIFY2(rgb(frame[i], corner.x(), corner.y()) == Black,
                     qPrintable(QStringLiteral("frame %1 corner %2,%3").arg(i + 1).arg(corner.x()).arg(corner.y())));
        int figure = 0;
        QRect box;
        for (int y = 0; y < 33; ++y)
            for (int x = 0; x < 19; ++x)
                if (rgb(frame[i], x, y) != Black) {
                    ++figure;
                    box |= QRect(x, y, 1, 1);
                }
        QVERIFY2(figure > 200, qPrintable(QStringLiteral("frame %1 has %2 figure pixels").arg(i + 1).arg(figure)));
        // Head to feet: the figure spans the frame's height.
        QCOMPARE(box.top(), 0);
        QCOMPARE(box.bottom(), 32);
    }
}

// Black in the sheet means "no figure here", so the figure itself must not use it: every
// black pixel of a frame is background reachable from the frame's edge through black.
// A black outline or eye would turn into a hole the box's background shows through.
void tst_assets::spriteHasNoBlackInside()
{
    const QImage sheet = load(QStringLiteral("sprite_sheet.bmp"));
    for (int f = 0; f < 4; ++f) {
        const QImage frame = sheet.copy(f * 19, 0, 19, 33);
        QVector<bool> seen(19 * 33, false);
        QVector<QPoint> todo;
        for (int x = 0; x < 19; ++x)
            todo << QPoint(x, 0) << QPoint(x, 32);
        for (int y = 0; y < 33; ++y)
            todo << QPoint(0, y) << QPoint(18, y);
        while (!todo.isEmpty()) {
            const QPoint p = todo.takeLast();
            if (p.x() < 0 || p.y() < 0 || p.x() >= 19 || p.y() >= 33 || seen[p.y() * 19 + p.x()]
                || rgb(frame, p.x(), p.y()) != Black)
                continue;
            seen[p.y() * 19 + p.x()] = true;
            todo << p + QPoint(1, 0) << p - QPoint(1, 0) << p + QPoint(0, 1) << p - QPoint(0, 1);
        }
        for (int y = 0; y < 33; ++y)
            for (int x = 0; x < 19; ++x)
                QVERIFY2(rgb(frame, x, y) != Black || seen[y * 19 + x],
                         qPrintable(QStringLiteral("black inside frame %1 at %2,%3").arg(f + 1).arg(x).arg(y)));
    }
}

// The icon keeps a full 256-entry colour table, so it is a 256-colour picture, not a
// 16-colour one that a palette of few entries would give.
void tst_assets::iconPalette()
{
    QFile f(QStringLiteral(":/assets/icon.bmp"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    const int used = int(le(b, 46, 4));
    QVERIFY(used == 0 || used == 256);
    QCOMPARE(int(le(b, 10, 4)), 14 + 40 + 256 * 4); // pixels start after the full table
    const QImage img(QStringLiteral(":/assets/icon.bmp"));
    QVERIFY2(colours(img.convertToFormat(QImage::Format_RGB32)).size() > 16, "the icon uses 16 colours or fewer");
}

// On white; the portraits fill the upper part and the lettering the lower.
void tst_assets::splashTitle()
{
    const QImage img = load(QStringLiteral("splash_title.bmp"));
    for (const QPoint corner : {QPoint(0, 0), QPoint(283, 0), QPoint(0, 248), QPoint(283, 248)})
        QCOMPARE(rgb(img, corner.x(), corner.y()), White);
    auto inked = [&](const QRect &r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += rgb(img, x, y) != White;
        return double(n) / (r.width() * r.height());
    };
    QVERIFY(inked(QRect(0, 0, 142, 170)) > 0.3);   // left portrait
    QVERIFY(inked(QRect(142, 0, 142, 170)) > 0.3); // right portrait
    QVERIFY(inked(QRect(0, 200, 284, 45)) > 0.1);  // title lettering
}

void tst_assets::portraits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("greys");
    QTest::newRow("Tavric") << "portrait_tavric.bmp" << false;
    QTest::newRow("Corvane") << "portrait_corvane.bmp" << false;
    QTest::newRow("Nyrelle") << "portrait_nyrelle.bmp" << false;
    QTest::newRow("Vorstag") << "portrait_vorstag.bmp" << false;
    QTest::newRow("Wendric") << "portrait_wendric.bmp" << false;
    QTest::newRow("Veskar") << "portrait_veskar.bmp" << false;
    QTest::newRow("Ilvara (pencil)") << "portrait_ilvara.bmp" << true;
}

// On a white ground, with a drawing on it: in colour, or in greys only for the sketch.
void tst_assets::portraits()
{
    QFETCH(QString, name);
    QFETCH(bool, greys);
    const QImage img = load(name);
    QCOMPARE(rgb(img, 0, 0), White);
    QCOMPARE(rgb(img, img.width() - 1, 0), White);
    int white = 0, coloured = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = rgb(img, x, y);
            white += c == White;
            coloured += qRed(c) != qGreen(c) || qGreen(c) != qBlue(c);
        }
    const int all = img.width() * img.height();
    QVERIFY2(white > all / 10 && white < all * 9 / 10, "no drawing on a white ground");
    if (greys)
        QCOMPARE(coloured, 0);
    else
        QVERIFY2(coloured > all / 10, "the drawing has hardly any colour");
}

// Only pure black and pure white, both present: lines and dithered shading.
void tst_assets::bossIsBlackAndWhite()
{
    const QImage img = load(QStringLiteral("boss_pyrrak.bmp"));
    QCOMPARE(colours(img), (QSet<QRgb>{Black, White}));
}

// The resources hold every committed picture, byte for byte, and nothing else.
void tst_assets::resourcesAreTheCommittedFiles()
{
    const QString src = qEnvironmentVariable("QLX_SOURCE_DIR");
    QVERIFY2(!src.isEmpty(), "QLX_SOURCE_DIR is not set");
    const QString committed = src + QStringLiteral("/assets");
    const QStringList names = bmpNames(committed);
    QVERIFY(!names.isEmpty());
    QCOMPARE(bmpNames(QStringLiteral(":/assets")), names);
    for (const QString &name : names) {
        QFile a(committed + QLatin1Char('/') + name), r(QStringLiteral(":/assets/") + name);
        QVERIFY(a.open(QIODevice::ReadOnly));
        QVERIFY(r.open(QIODevice::ReadOnly));
        QVERIFY2(a.readAll() == r.readAll(), qPrintable(name + " in the binary differs from assets/"));
    }
}

// Running the generator gives exactly the committed files: the same names, the same bytes.
void tst_assets::generatorReproducesCommittedFiles()
{
    const QString tool = qEnvironmentVariable("QLX_GENASSETS");
    QVERIFY2(!tool.isEmpty(), "QLX_GENASSETS is not set");
    const QString committed = qEnvironmentVariable("QLX_SOURCE_DIR") + QStringLiteral("/assets");
    QTemporaryDir out;
    QVERIFY(out.isValid());

    QProcess gen;
    gen.start(tool, {out.path()});
    QVERIFY2(gen.waitForFinished(60000), "the generator did not finish");
    QVERIFY2(gen.exitStatus() == QProcess::NormalExit && gen.exitCode() == 0,
             gen.readAllStandardError().constData());

    const QStringList names = bmpNames(out.path());
    QCOMPARE(names, bmpNames(committed));
    for (const QString &name : names) {
        QFile g(out.filePath(name)), c(committed + QLatin1Char('/') + name);
        QVERIFY(g.open(QIODevice::ReadOnly));
        QVERIFY(c.open(QIODevice::ReadOnly));
        QVERIFY2(g.readAll() == c.readAll(), qPrintable(name + " differs from the generator's output"));
    }

    // A second run gives the same bytes again: nothing in the drawing depends on the run.
    QTemporaryDir again;
    QProcess gen2;
    gen2.start(tool, {again.path()});
    QVERIFY(gen2.waitForFinished(60000));
    QCOMPARE(gen2.exitCode(), 0);
    for (const QString &name : names) {
        QFile a(out.filePath(name)), b(QDir(again.path()).filePath(name));
        QVERIFY(a.open(QIODevice::ReadOnly));
        QVERIFY(b.open(QIODevice::ReadOnly));
        QVERIFY2(a.readAll() == b.readAll(), qPrintable(name + " changes from run to run"));
    }
}

QTEST_GUILESS_MAIN(tst_assets)
#include "tst_assets.moc"
