// genassets: draws the guide's built-in pictures and writes them as BMP files.
//
//   qlx-genassets OUTDIR      writes every picture into OUTDIR (which must exist)
//
// The committed assets/ folder is exactly this tool's output, and a test regenerates it
// and compares the bytes, so a picture can be reviewed and changed here instead of being
// an opaque binary. Everything is deterministic: no clock, and the only "randomness" (the
// wobble of hand-drawn strokes) comes from a fixed-seed generator of our own, whose
// sequence does not depend on the standard library.
//
// Pictures with exact content (the chapter-1 map, the legend marks, the sprite sheet and
// its mask) are drawn pixel by pixel from small glyph and pixel-art tables; the
// illustrations (title art, portraits, boss) are drawn with QPainter. Fonts are named
// explicitly and checked, so a missing font fails the run instead of silently changing
// the output.
//
// Qt's BMP writer stores a 32-bit image as 24 bits per pixel and an indexed image with a
// colour table of more than 16 entries as 8 bits per pixel; we rely on both and check the
// written header, so a change in Qt's writer is caught here rather than in the program.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------
// Output

constexpr int DotsPerMeter = 3780; // 96 dpi, written into every header

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "qlx-genassets: %s\n", qPrintable(what));
    std::exit(1);
}

quint32 le32(const QByteArray &b, int at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
        | quint32(quint8(b[at + 3])) << 24;
}

// Writes img as BMP and checks that the file came out with the expected size and depth.
void save(const QDir &dir, const char *name, QImage img, int bitsPerPixel)
{
    img.setDotsPerMeterX(DotsPerMeter);
    img.setDotsPerMeterY(DotsPerMeter);
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (!img.save(path, "BMP"))
        fail(QStringLiteral("cannot write %1").arg(path));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read back %1").arg(path));
    const QByteArray b = f.readAll();
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || int(le32(b, 18)) != img.width()
        || int(le32(b, 22)) != img.height() || (quint8(b[28]) | quint8(b[29]) << 8) != bitsPerPixel)
        fail(QStringLiteral("%1 was not written as a %2-bit BMP of %3x%4")
                 .arg(path)
                 .arg(bitsPerPixel)
                 .arg(img.width())
                 .arg(img.height()));
}

void save24(const QDir &dir, const char *name, const QImage &img)
{
    save(dir, name, img.convertToFormat(QImage::Format_RGB32), 24);
}

QImage canvas(int w, int h, QRgb fill)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

QFont namedFont(const QString &family, int pixelSize, bool bold, bool italic,
                QFont::StyleStrategy strategy = QFont::PreferAntialias)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::StyleStrategy(strategy | QFont::NoFontMerging));
    if (QFontInfo(f).family() != family)
        fail(QStringLiteral("font \"%1\" is not installed (got \"%2\")").arg(family, QFontInfo(f).family()));
    return f;
}

// A small fixed-seed generator (xorshift32), so strokes wobble the same way on every run.
class Wobble {
public:
    explicit Wobble(quint32 seed) : s(seed ? seed : 1) {}
    // uniform in [-1, 1]
    double next()
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return double(s % 20001) / 10000.0 - 1.0;
    }

private:
    quint32 s;
};

// ---------------------------------------------------------------------------------------
// Pixel art: rows of characters, one per pixel, looked up in a palette.

using Palette = std::map<char, QRgb>;

void blit(QImage &img, int x0, int y0, const std::vector<std::string> &rows, const Palette &pal)
{
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < int(rows[y].size()); ++x) {
            const auto it = pal.find(rows[y][x]);
            if (it != pal.end())
                img.setPixel(x0 + x, y0 + y, 0xFF000000 | it->second);
        }
}

// ---------------------------------------------------------------------------------------
// The map marks. The same glyphs appear in the legend and on the chapter-1 map.

const std::vector<std::string> GlyphShop = {
    "...#...",
    "#..#..#",
    ".#.#.#.",
    "..###..",
    ".#.#.#.",
    "#..#..#",
    "...#...",
};
const std::vector<std::string> GlyphTreasure = {
    ".#######.",
    "#.......#",
    "#########",
    "#...#...#",
    "#..###..#",
    "#.......#",
    "#########",
};
const std::vector<std::string> GlyphStart = {
    "#####",
    "#....",
    "#....",
    "####.",
    "#....",
    "#....",
    "#####",
};
const std::vector<std::string> GlyphExit = {
    "#.....#",
    ".#...#.",
    "..#.#..",
    "...#...",
    "..#.#..",
    ".#...#.",
    "#.....#",
};

constexpr QRgb Black = 0x000000, White = 0xFFFFFF, LightGrey = 0xC0C0C0, MapRed = 0xFF0000;

// Draws glyph in black centred in the rectangle (x, y, w, h); odd leftovers go right/below.
void glyphCentred(QImage &img, const std::vector<std::string> &glyph, int x, int y, int w, int h)
{
    const int gw = int(glyph[0].size()), gh = int(glyph.size());
    blit(img, x + (w - gw) / 2, y + (h - gh) / 2, glyph, {{'#', Black}});
}

QImage mark(const std::vector<std::string> &glyph)
{
    QImage img = canvas(11, 9, LightGrey);
    glyphCentred(img, glyph, 0, 0, 11, 9);
    return img;
}

// ---------------------------------------------------------------------------------------
// Chapter-1 map: 9 x 10 cells of 20 x 16 pixels. Grid lines run at x = 0, 20, ... 160 and
// y = 0, 16, ... 144; the outer right and bottom edges sit on the last pixel column and row
// (179, 159) so that the whole outer frame is visible in 180 x 160. Cell (col, row), both
// counted from 1, has its inside between those lines.

constexpr int MapW = 180, MapH = 160, CellW = 20, CellH = 16, Cols = 9, Rows = 10;

int gridX(int i) { return i >= Cols ? MapW - 1 : i * CellW; } // line i, 0..Cols
int gridY(int j) { return j >= Rows ? MapH - 1 : j * CellH; } // line j, 0..Rows

QRect cellInside(int col, int row)
{
    const int x0 = gridX(col - 1) + 1, x1 = gridX(col) - 1;
    const int y0 = gridY(row - 1) + 1, y1 = gridY(row) - 1;
    return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

QImage chapter1Map()
{
    QImage img = canvas(MapW, MapH, White);

    // The village: columns 6 to 9, rows 1 to 4. Its red border runs just inside the cells
    // along the grid lines that bound it; the grid drawn over it stays whole where the
    // inner lines cross the border.
    const QRect village(cellInside(6, 1).topLeft(), cellInside(9, 4).bottomRight());
    for (int x = village.left(); x <= village.right(); ++x) {
        img.setPixel(x, village.top(), 0xFF000000 | MapRed);
        img.setPixel(x, village.bottom(), 0xFF000000 | MapRed);
    }
    for (int y = village.top(); y <= village.bottom(); ++y) {
        img.setPixel(village.left(), y, 0xFF000000 | MapRed);
        img.setPixel(village.right(), y, 0xFF000000 | MapRed);
    }

    for (int i = 0; i <= Cols; ++i)
        for (int y = 0; y < MapH; ++y)
            img.setPixel(gridX(i), y, 0xFF000000 | Black);
    for (int j = 0; j <= Rows; ++j)
        for (int x = 0; x < MapW; ++x)
            img.setPixel(x, gridY(j), 0xFF000000 | Black);

    struct Mark {
        int col, row;
        const std::vector<std::string> *glyph;
    };
    const Mark marks[] = {
        {9, 1, &GlyphShop}, {9, 2, &GlyphShop}, {8, 3, &GlyphShop}, {9, 3, &GlyphShop},
        {9, 4, &GlyphShop}, {1, 2, &GlyphStart}, {8, 9, &GlyphExit}, {7, 10, &GlyphExit},
        {8, 10, &GlyphExit}, {9, 10, &GlyphExit},
    };
    for (const Mark &m : marks) {
        const QRect c = cellInside(m.col, m.row);
        glyphCentred(img, *m.glyph, c.x(), c.y(), c.width(), c.height());
    }
    return img;
}

QImage mapPlaceholder()
{
    QImage img = canvas(MapW, MapH, White);
    QPainter p(&img);
    p.setFont(namedFont(QStringLiteral("Liberation Sans"), 12, false, true, QFont::NoAntialias));
    p.setPen(QColor(Black));
    p.drawText(QRect(0, 0, MapW, MapH), Qt::AlignCenter, QStringLiteral("Not Available for demo"));
    return img;
}

// ---------------------------------------------------------------------------------------
// Sprite sheet: four 19 x 33 frames of the first main character walking in place towards
// the viewer. The head and shoulders are symmetric, given as the left half (columns 0 to
// 9, column 9 being the middle) and mirrored; the lower body differs per pose. The step
// with the other foot is the mirror image of the first step.

constexpr int FrameW = 19, FrameH = 33;

const Palette SpritePalette = {
    {'o', 0x202020}, // outline: dark, but never the sheet's pure black
    {'Y', 0xF8D840}, {'y', 0xC89820}, // blond hair, its shade
    {'R', 0xE02020}, {'r', 0x981010}, // headband
    {'S', 0xF8C8A0}, {'s', 0xD09070}, // skin
    {'E', 0x3060C8},                  // eyes
    {'G', 0xB0B0B8}, {'g', 0x707078}, {'W', 0xE8E8F0}, // shoulder guards
    {'P', 0x8040B8}, {'p', 0x582880}, // coat
    {'B', 0x8A5A28}, {'K', 0xF0D050}, // belt and buckle
    {'L', 0x3A3050},                  // trousers
    {'N', 0x8A5020}, {'n', 0x5A3010}, // boots
};

const std::vector<std::string> SpriteTopHalf = {
    ".........o", //  0 spikes, the middle one highest
    ".....o..oY", //  1
    "....oYo.oY", //  2
    "..o.oYYoYY", //  3
    "..oooYYyYY", //  4
    "..oYYyYYYy", //  5
    ".ooYYYYyYY", //  6
    "ooYYyYYYYY", //  7 side spikes
    ".oYYRRRRRR", //  8 headband
    ".oYYrrrrrr", //  9
    "..oYSYYSYS", // 10 fringe over the forehead
    "..oYSoSSSS", // 11 eyes
    "..oYSESSSS", // 12
    "...oSSSSSS", // 13
    "....oSSSss", // 14 mouth
    ".....ooSSS", // 15 chin
    "..ooooooSS", // 16 neck, tops of the guards
    ".oGWWGGoPS", // 17 collar
    "oGWGGGGgoP", // 18
    "oGGGGGggoP", // 19
    ".ogggggoPP", // 20
    ".oPPoPPPPp", // 21 sleeves
    ".oPPoPPPPp", // 22
    ".oPPoBBBBK", // 23 belt and buckle
};

// Rows 24 to 32, full width.
const std::vector<std::string> SpriteStand = {
    ".oSSoPPPPpPPPPoSSo.", // 24 hands
    ".oSSoPPPPpPPPPoSSo.", // 25
    "..ooopPPPpPPPpooo..", // 26
    "....oPPPPoPPPPo....", // 27 the coat opens
    "....oPPPo.oPPPo....", // 28
    ".....oLLo.oLLo.....", // 29
    "....oNNNo.oNNNo....", // 30 boots
    "....oNnNo.oNnNo....", // 31
    "....ooooo.ooooo....", // 32
};

// Viewer's left foot down, the right one lifted; the arm opposite the lifted leg swings.
const std::vector<std::string> SpriteStep = {
    ".oSSoPPPPpPPPPoPPo.", // 24
    ".oSSoPPPPpPPPPoSSo.", // 25
    "..ooopPPPpPPPpoSSo.", // 26
    "....oPPPPoPPPPooo..", // 27
    "....oPPPo.oNNNo....", // 28 lifted boot
    "....oLLLo.oNnNo....", // 29
    "...oNNNo..ooooo....", // 30 standing boot
    "...oNnNo...........", // 31
    "...ooooo...........", // 32
};

QImage spriteFrame(const std::vector<std::string> &lower, bool mirrored)
{
    std::vector<std::string> rows;
    for (const std::string &half : SpriteTopHalf) {
        std::string row = half;
        for (int i = 8; i >= 0; --i)
            row += half[i];
        rows.push_back(row);
    }
    rows.insert(rows.end(), lower.begin(), lower.end());
    if (int(rows.size()) != FrameH)
        fail(QStringLiteral("sprite frame has %1 rows").arg(rows.size()));
    for (const std::string &r : rows)
        if (int(r.size()) != FrameW)
            fail(QStringLiteral("sprite row \"%1\" is not %2 wide").arg(QString::fromStdString(r)).arg(FrameW));
    QImage img = canvas(FrameW, FrameH, Black);
    blit(img, 0, 0, rows, SpritePalette);
    return mirrored ? img.mirrored(true, false) : img;
}

QImage spriteSheet()
{
    QImage sheet = canvas(4 * FrameW, FrameH, Black);
    QPainter p(&sheet);
    p.drawImage(0 * FrameW, 0, spriteFrame(SpriteStep, false));
    p.drawImage(1 * FrameW, 0, spriteFrame(SpriteStand, false));
    p.drawImage(2 * FrameW, 0, spriteFrame(SpriteStep, true));
    p.drawImage(3 * FrameW, 0, spriteFrame(SpriteStand, false));
    return sheet;
}

// Black where the sheet holds the figure, white where it is empty (pure black).
QImage spriteMask(const QImage &sheet)
{
    QImage mask = canvas(sheet.width(), sheet.height(), White);
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            if ((sheet.pixel(x, y) & 0xFFFFFF) != Black)
                mask.setPixel(x, y, 0xFF000000 | Black);
    return mask;
}

// ---------------------------------------------------------------------------------------
// Icon: a close-up of an eye under blond hair, 32 x 32 in 256 colours. Drawn smooth in
// true colour, then mapped to a fixed palette: the picture's own colours first, the rest a
// colour cube and a grey ramp, so the table always has 256 entries.

QList<QRgb> iconPalette()
{
    QList<QRgb> pal = {
        0xFF000000, 0xFFFFFFFF, 0xFF202020, 0xFFF8D840, 0xFFC89820, 0xFFFFF0A0, // hair
        0xFFF8C8A0, 0xFFE0A880, 0xFFC08060,                                     // skin
        0xFF1848A8, 0xFF3070D8, 0xFF80B0F0, 0xFF102040,                         // iris
    };
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                pal.append(qRgb(r * 51, g * 51, b * 51));
    for (int i = 0; pal.size() < 256; ++i)
        pal.append(qRgb(8 + i * 8, 8 + i * 8, 8 + i * 8));
    pal.resize(256);
    return pal;
}

QImage icon()
{
    QImage img = canvas(32, 32, 0xF8C8A0);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Skin shading towards the lower corners.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE0A880));
    p.drawEllipse(QRectF(-10, 24, 24, 16));
    p.drawEllipse(QRectF(22, 26, 20, 14));

    // The eye: white, iris, pupil, highlight, and a heavy upper lid.
    QPainterPath eye;
    eye.moveTo(5, 21);
    eye.cubicTo(9, 14, 22, 13, 28, 19);
    eye.cubicTo(22, 27, 11, 28, 5, 21);
    p.setBrush(Qt::white);
    p.drawPath(eye);
    p.save();
    p.setClipPath(eye);
    p.setBrush(QColor(0x1848A8));
    p.drawEllipse(QPointF(16.5, 20.5), 6.0, 7.0);
    p.setBrush(QColor(0x3070D8));
    p.drawEllipse(QPointF(16.5, 22.0), 4.5, 4.5);
    p.setBrush(QColor(0x102040));
    p.drawEllipse(QPointF(16.5, 20.5), 2.5, 3.0);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(14.0, 18.0), 1.6, 1.6);
    p.restore();
    QPen lid(QColor(0x202020), 2.2, Qt::SolidLine, Qt::RoundCap);
    p.setPen(lid);
    p.setBrush(Qt::NoBrush);
    QPainterPath upper;
    upper.moveTo(4, 21);
    upper.cubicTo(9, 13.5, 22, 12.5, 29, 18.5);
    p.drawPath(upper);
    p.setPen(QPen(QColor(0xC08060), 1.0));
    QPainterPath lower;
    lower.moveTo(8, 24.5);
    lower.cubicTo(13, 28, 21, 27.5, 26, 23.5);
    p.drawPath(lower);
    // Eyebrow, half hidden under the hair.
    p.setPen(QPen(QColor(0xC89820), 1.6, Qt::SolidLine, Qt::RoundCap));
    QPainterPath brow;
    brow.moveTo(6, 12);
    brow.quadTo(16, 8, 27, 11);
    p.drawPath(brow);

    // Blond hair falling over the forehead in pointed locks.
    QPainterPath hair;
    hair.moveTo(-1, -1);
    hair.lineTo(33, -1);
    hair.lineTo(33, 9);
    hair.lineTo(29, 6);
    hair.lineTo(27, 12);
    hair.lineTo(23, 5);
    hair.lineTo(19, 10);
    hair.lineTo(16, 4);
    hair.lineTo(12, 11);
    hair.lineTo(9, 5);
    hair.lineTo(4, 13);
    hair.lineTo(2, 6);
    hair.lineTo(-1, 10);
    hair.closeSubpath();
    p.setPen(QPen(QColor(0xC89820), 1.0));
    p.setBrush(QColor(0xF8D840));
    p.drawPath(hair);
    p.setPen(QPen(QColor(0xFFF0A0), 1.0));
    p.drawLine(QPointF(6, 1), QPointF(9, 4));
    p.drawLine(QPointF(14, 0), QPointF(16, 3));
    p.drawLine(QPointF(22, 1), QPointF(23, 4));
    p.setPen(QPen(QColor(0xC89820), 1.0));
    p.drawLine(QPointF(11, 1), QPointF(12, 8));
    p.drawLine(QPointF(19, 1), QPointF(19, 7));
    p.drawLine(QPointF(27, 1), QPointF(28, 8));
    p.end();

    return img.convertToFormat(QImage::Format_Indexed8, iconPalette(), Qt::ThresholdDither);
}

// ---------------------------------------------------------------------------------------
// Hand-drawn heads: a small library shared by the title art and the portraits. A head is
// drawn in a 100 x 130 box (x to the right, y down) that the caller maps onto the picture;
// strokes are slightly wobbly and doubled, like ink over pencil.

enum class Hair { SpikyBand, Long, Tail, Crest, Mane, SweptBack, Rings };
enum class Facing { Front, ThreeQuarterLeft, ProfileLeft };

struct HeadStyle {
    Hair hair = Hair::SpikyBand;
    Facing facing = Facing::Front;
    QColor skin = QColor(0xF6D2B0);
    QColor hairColour = QColor(0xB8B8C0);
    QColor hairShade = QColor(0x8A8A96);
    QColor hairColour2 = QColor();   // second hair colour (a two-coloured crest)
    QColor band = QColor();          // headband, invalid for none
    std::vector<QColor> bandMarks;   // studs or gems on the band
    QColor eyes = QColor(0x303848);
    QColor garment = QColor(0xFFFFFF);
    QColor collar = QColor();        // invalid: same as the garment
    bool female = false;
    bool eyesClosed = false;
    bool glasses = false;
    bool smirk = false;
    bool scarOverEye = false;
    bool handAtChin = false;
    bool earrings = false;
    bool forehead_jewel = false;
    bool bowed = false;              // head tilted to the left
    bool fringeOverBand = false;     // locks of hair hang over the headband
    bool flat = false;               // flat colours and black outlines, no hatching
    quint32 seed = 1;
};

// In flat mode (the profile portraits) strokes are single, steady and black, and there is
// no hatching: flat colours with black outlines.
class Sketch {
public:
    Sketch(QPainter &p, quint32 seed, bool flat = false) : p(p), w(seed), flat(flat) {}

    // Strokes path twice with a little wobble; fills it first when brush is given.
    void shape(const QPainterPath &path, const QColor &fill, double width = 1.2,
               const QColor &ink = QColor(0x1A1A1A))
    {
        if (fill.isValid()) {
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawPath(path);
        }
        line(path, width, ink);
    }
    void line(const QPainterPath &path, double width = 1.2, const QColor &ink = QColor(0x1A1A1A))
    {
        p.setBrush(Qt::NoBrush);
        if (flat) {
            const bool outline = ink == QColor(0x1A1A1A);
            p.setPen(QPen(outline ? QColor(0x101010) : ink, width * 1.1, Qt::SolidLine, Qt::RoundCap,
                          Qt::RoundJoin));
            p.drawPath(path);
            return;
        }
        for (int pass = 0; pass < 2; ++pass) {
            const double dx = 0.5 * w.next(), dy = 0.5 * w.next();
            QColor c = ink;
            c.setAlphaF(pass == 0 ? 0.9 : 0.45);
            p.setPen(QPen(c, pass == 0 ? width : width * 0.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(path.translated(dx, dy));
        }
    }
    // Parallel hatching inside clip, along direction (dx, dy).
    void hatch(const QPainterPath &clip, const QColor &ink, double spacing, double angleDeg, double width = 0.6)
    {
        if (flat)
            return;
        p.save();
        p.setClipPath(clip, Qt::IntersectClip);
        const QRectF r = clip.boundingRect().adjusted(-40, -40, 40, 40);
        const double a = angleDeg * M_PI / 180.0;
        const QPointF dir(std::cos(a), std::sin(a)), nrm(-std::sin(a), std::cos(a));
        const QPointF c = r.center();
        const double reach = std::hypot(r.width(), r.height());
        p.setPen(QPen(ink, width, Qt::SolidLine, Qt::RoundCap));
        for (double t = -reach; t <= reach; t += spacing) {
            const QPointF o = c + nrm * t + QPointF(0.4 * w.next(), 0.4 * w.next());
            p.drawLine(o - dir * reach, o + dir * reach);
        }
        p.restore();
    }
    double jitter() { return w.next(); }

private:
    QPainter &p;
    Wobble w;
    bool flat;
};

QPainterPath poly(std::initializer_list<QPointF> pts, bool closed = true)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF &q : pts) {
        if (first)
            path.moveTo(q);
        else
            path.lineTo(q);
        first = false;
    }
    if (closed)
        path.closeSubpath();
    return path;
}

// A smooth closed path through the points (Catmull-Rom turned into cubics).
QPainterPath smooth(const std::vector<QPointF> &pts, bool closed = true)
{
    QPainterPath path;
    const int n = int(pts.size());
    auto at = [&](int i) {
        if (closed)
            return pts[((i % n) + n) % n];
        return pts[std::clamp(i, 0, n - 1)];
    };
    path.moveTo(pts[0]);
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const QPointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    if (closed)
        path.closeSubpath();
    return path;
}

QPainterPath ellipse(QPointF c, double rx, double ry)
{
    QPainterPath path;
    path.addEllipse(c, rx, ry);
    return path;
}

// Front or three-quarter eye: lid line, iris, pupil, light.
void drawEye(Sketch &s, QPainter &p, QPointF c, double size, const QColor &iris, bool closed, bool leftSide)
{
    const double w = 7.5 * size, h = 4.2 * size;
    if (closed) {
        QPainterPath lid;
        lid.moveTo(c + QPointF(-w, -0.5 * h));
        lid.quadTo(c + QPointF(0, h * 0.9), c + QPointF(w, -0.5 * h));
        s.line(lid, 1.6);
        return;
    }
    QPainterPath white;
    white.moveTo(c + QPointF(-w, 0));
    white.cubicTo(c + QPointF(-w * 0.5, -h * 1.3), c + QPointF(w * 0.6, -h * 1.3), c + QPointF(w, -h * 0.1));
    white.cubicTo(c + QPointF(w * 0.5, h * 1.1), c + QPointF(-w * 0.6, h * 1.1), c + QPointF(-w, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(white);
    p.save();
    p.setClipPath(white, Qt::IntersectClip);
    const QPointF ic = c + QPointF(leftSide ? 0.8 : -0.8, 0.3 * h);
    p.setBrush(iris);
    p.drawEllipse(ic, 3.6 * size, 4.6 * size);
    p.setBrush(iris.darker(250));
    p.drawEllipse(ic, 1.7 * size, 2.3 * size);
    p.setBrush(Qt::white);
    p.drawEllipse(ic + QPointF(-1.3 * size, -1.6 * size), 1.0 * size, 1.0 * size);
    p.restore();
    QPainterPath lid;
    lid.moveTo(c + QPointF(-w * 1.05, 0.1 * h));
    lid.cubicTo(c + QPointF(-w * 0.5, -h * 1.35), c + QPointF(w * 0.6, -h * 1.35), c + QPointF(w * 1.05, -h * 0.15));
    s.line(lid, 2.2);
    QPainterPath under;
    under.moveTo(c + QPointF(-w * 0.6, h * 0.8));
    under.quadTo(c + QPointF(0, h * 1.15), c + QPointF(w * 0.7, h * 0.6));
    s.line(under, 0.7, QColor(0x505050));
}

// Head and shoulders facing the viewer (or turned a little), in the 100 x 130 box.
void drawProfile(QPainter &p, const HeadStyle &st);

void drawHead(QPainter &p, const HeadStyle &st)
{
    if (st.facing == Facing::ProfileLeft) {
        drawProfile(p, st);
        return;
    }
    Sketch s(p, st.seed, st.flat);
    const bool turned = st.facing == Facing::ThreeQuarterLeft;
    const double cx = turned ? 47 : 50; // face centre line
    const QColor collar = st.collar.isValid() ? st.collar : st.garment;

    if (st.bowed) {
        p.translate(50, 70);
        p.rotate(-12);
        p.translate(-50, -70);
    }

    // Long hair behind the shoulders is drawn first.
    if (st.hair == Hair::Long) {
        QPainterPath back = smooth({{20, 40}, {50, 12}, {80, 40}, {86, 80}, {88, 124}, {70, 128},
                                    {50, 110}, {30, 128}, {12, 124}, {14, 80}});
        s.shape(back, st.hairColour);
        s.hatch(back, st.hairShade, 3.2, 80, 0.5);
    }
    if (st.hair == Hair::Mane) {
        std::vector<QPointF> pts;
        for (int i = 0; i < 18; ++i) {
            const double a = M_PI * (0.95 + 1.1 * i / 17.0);
            const double r = (i % 2) ? 44 : 56;
            pts.push_back(QPointF(50 + r * std::cos(a), 62 + r * 0.95 * std::sin(a)));
        }
        pts.push_back({96, 96});
        pts.push_back({80, 110});
        pts.push_back({20, 110});
        pts.push_back({4, 96});
        QPainterPath mane;
        mane.moveTo(pts[0]);
        for (size_t i = 1; i < pts.size(); ++i)
            mane.lineTo(pts[i]);
        mane.closeSubpath();
        s.shape(mane, st.hairColour);
    }
    if (st.hair == Hair::Rings) {
        for (double side : {-1.0, 1.0}) {
            QPainterPath ring = ellipse({50 + side * 38, 40}, 15, 17);
            ring.addEllipse(QPointF(50 + side * 38, 40), 7, 8);
            ring.setFillRule(Qt::OddEvenFill);
            s.shape(ring, st.hairColour);
            s.hatch(ring, st.hairShade, 3, side > 0 ? 60 : 120, 0.5);
        }
    }

    // Shoulders and garment.
    QPainterPath body = smooth({{2, 131}, {6, 116}, {24, 106}, {42, 100}, {58, 100}, {76, 106},
                                {94, 116}, {98, 131}});
    s.shape(body, st.garment);
    QPainterPath fold;
    fold.moveTo(28, 112);
    fold.quadTo(30, 122, 27, 130);
    fold.moveTo(72, 112);
    fold.quadTo(70, 122, 73, 130);
    s.line(fold, 0.8, QColor(0x707070));

    // Neck and collar.
    QPainterPath neck = poly({{cx - 9, 84}, {cx + 9, 84}, {cx + 10, 104}, {cx - 10, 104}});
    s.shape(neck, st.skin);
    QPainterPath neckShade = poly({{cx - 9, 88}, {cx + 9, 88}, {cx + 10, 95}, {cx - 9, 93}});
    p.setPen(Qt::NoPen);
    p.setBrush(st.skin.darker(118));
    p.drawPath(neckShade);
    QPainterPath collarPath = poly({{cx - 20, 101}, {cx - 10, 99}, {cx, 112}, {cx + 10, 99},
                                    {cx + 20, 101}, {cx + 12, 114}, {cx, 118}, {cx - 12, 114}});
    s.shape(collarPath, collar);

    // Ears.
    const double earL = turned ? 25 : 24, earR = turned ? 72 : 76;
    s.shape(ellipse({earL, 60}, 4, 7), st.skin, 1.0);
    s.shape(ellipse({earR, 60}, 4, 7), st.skin, 1.0);

    // Face: temples, cheeks, a pointed chin.
    QPainterPath face = turned
        ? smooth({{27, 36}, {48, 28}, {71, 36}, {73, 58}, {68, 78}, {55, 91}, {44, 94}, {33, 84},
                  {28, 70}, {26, 54}})
        : st.female ? smooth({{27, 36}, {50, 28}, {73, 36}, {75, 58}, {69, 80}, {58, 92}, {50, 95},
                              {42, 92}, {31, 80}, {25, 58}})
                    : smooth({{27, 36}, {50, 28}, {73, 36}, {75, 58}, {72, 76}, {61, 89}, {50, 94},
                              {39, 89}, {28, 76}, {25, 58}});
    s.shape(face, st.skin);
    QPainterPath cheekShade = turned ? smooth({{28, 62}, {34, 80}, {44, 92}, {34, 88}, {27, 74}})
                                     : smooth({{70, 60}, {67, 78}, {57, 90}, {64, 80}, {69, 68}});
    p.setPen(Qt::NoPen);
    p.setBrush(st.skin.darker(112));
    p.drawPath(cheekShade);

    // Eyes, brows, nose, mouth.
    const double eyeY = 58;
    const QPointF eyeL(cx - 12, eyeY), eyeR(cx + 12, eyeY);
    drawEye(s, p, eyeL, turned ? 0.85 : 1.0, st.eyes, st.eyesClosed, true);
    drawEye(s, p, eyeR, 1.0, st.eyes, st.eyesClosed, false);
    // Men get heavier brows that slant down towards the nose.
    QPainterPath brows;
    if (st.female) {
        brows.moveTo(eyeL + QPointF(-8, -9));
        brows.quadTo(eyeL + QPointF(0, -13), eyeL + QPointF(7, -9));
        brows.moveTo(eyeR + QPointF(-7, -9));
        brows.quadTo(eyeR + QPointF(0, -13), eyeR + QPointF(8, -9));
        s.line(brows, 1.2);
    } else {
        brows.moveTo(eyeL + QPointF(-9, -11));
        brows.quadTo(eyeL + QPointF(0, -13), eyeL + QPointF(8, -8));
        brows.moveTo(eyeR + QPointF(-8, -8));
        brows.quadTo(eyeR + QPointF(0, -13), eyeR + QPointF(9, -11));
        s.line(brows, 2.4);
    }
    if (st.scarOverEye) {
        QPainterPath scar = poly({{cx + 4, 44}, {cx + 22, 46}, {cx + 21, 68}, {cx + 6, 64}});
        p.setPen(Qt::NoPen);
        QColor dark(0x302838);
        dark.setAlphaF(0.75);
        p.setBrush(dark);
        p.drawPath(scar);
    }
    if (st.glasses) {
        QColor lens(0x8A8E96);
        lens.setAlphaF(0.85);
        s.shape(ellipse(eyeL, 8.5, 8.5), lens, 1.4);
        s.shape(ellipse(eyeR, 8.5, 8.5), lens, 1.4);
        QPainterPath bridge;
        bridge.moveTo(eyeL + QPointF(8.5, -1));
        bridge.quadTo(QPointF(cx, eyeY - 4), eyeR + QPointF(-8.5, -1));
        bridge.moveTo(eyeL + QPointF(-8.5, 0));
        bridge.lineTo(QPointF(earL + 2, eyeY));
        bridge.moveTo(eyeR + QPointF(8.5, 0));
        bridge.lineTo(QPointF(earR - 2, eyeY));
        s.line(bridge, 1.2);
    }
    QPainterPath nose;
    nose.moveTo(cx + 1, 62);
    nose.quadTo(cx - 1, 70, cx - 3, 73);
    nose.lineTo(cx + 1, 74);
    s.line(nose, 0.9, QColor(0x6A4A3A));
    QPainterPath mouth;
    if (st.smirk) {
        mouth.moveTo(cx - 6, 83);
        mouth.quadTo(cx + 2, 84, cx + 8, 79);
    } else {
        mouth.moveTo(cx - 5, 82);
        mouth.quadTo(cx, 83.5, cx + 5, 82);
    }
    s.line(mouth, 1.1, QColor(0x5A2A2A));

    // Hair in front.
    switch (st.hair) {
    case Hair::SpikyBand: {
        QPainterPath top = poly({{20, 62}, {17, 40}, {8, 34}, {20, 26}, {14, 12}, {30, 16}, {34, 2},
                                 {46, 12}, {56, 0}, {62, 12}, {76, 4}, {76, 18}, {92, 16}, {82, 30},
                                 {94, 38}, {80, 42}, {80, 62}, {76, 46}, {70, 56}, {66, 42},
                                 {58, 52}, {52, 40}, {44, 53}, {40, 40}, {32, 54}, {30, 42}, {24, 50}});
        s.shape(top, st.hairColour);
        s.hatch(top, st.hairShade, 3.0, 110, 0.5);
        break;
    }
    case Hair::Long: {
        QPainterPath top = poly({{20, 62}, {19, 34}, {32, 18}, {52, 12}, {70, 17}, {81, 32}, {81, 62},
                                 {76, 46}, {71, 54}, {67, 39}, {59, 50}, {55, 37}, {47, 51}, {43, 37},
                                 {35, 49}, {31, 39}, {25, 52}});
        s.shape(top, st.hairColour);
        s.hatch(top, st.hairShade, 3.0, 70, 0.5);
        QPainterPath strands;
        strands.moveTo(24, 50);
        strands.quadTo(20, 90, 26, 122);
        strands.moveTo(76, 50);
        strands.quadTo(80, 90, 74, 122);
        s.line(strands, 0.8, st.hairShade.darker(130));
        break;
    }
    case Hair::Tail: {
        QPainterPath tail = smooth({{70, 30}, {90, 40}, {98, 70}, {94, 104}, {86, 120}, {84, 96},
                                    {84, 70}, {76, 46}});
        s.shape(tail, st.hairColour);
        s.hatch(tail, st.hairShade, 2.8, 75, 0.5);
        QPainterPath top = poly({{24, 58}, {22, 34}, {34, 18}, {52, 12}, {70, 16}, {80, 30}, {78, 52},
                                 {72, 40}, {64, 46}, {58, 34}, {50, 46}, {44, 34}, {36, 48},
                                 {32, 38}});
        s.shape(top, st.hairColour);
        s.hatch(top, st.hairShade, 3.0, 60, 0.5);
        break;
    }
    case Hair::Crest: {
        QPainterPath crest = poly({{24, 44}, {18, 22}, {30, 28}, {28, 4}, {40, 22}, {46, -2}, {54, 20},
                                   {64, 0}, {66, 24}, {80, 10}, {76, 32}, {88, 28}, {76, 44}});
        s.shape(crest, st.hairColour);
        if (st.hairColour2.isValid()) {
            p.save();
            p.setClipPath(crest);
            p.setPen(Qt::NoPen);
            p.setBrush(st.hairColour2);
            p.drawRect(QRectF(0, -5, 100, 26));
            p.restore();
            s.line(crest, 1.2);
        }
        QPainterPath fringe = poly({{24, 46}, {34, 36}, {50, 34}, {66, 36}, {76, 46}, {66, 42}, {56, 48},
                                    {50, 40}, {42, 48}, {34, 42}});
        s.shape(fringe, st.hairColour);
        break;
    }
    case Hair::Mane: {
        QPainterPath fringe = poly({{22, 56}, {22, 36}, {36, 24}, {50, 20}, {64, 24}, {78, 36}, {78, 56},
                                    {72, 44}, {66, 50}, {60, 40}, {52, 48}, {46, 38}, {38, 48},
                                    {34, 40}, {28, 48}});
        s.shape(fringe, st.hairColour);
        break;
    }
    case Hair::SweptBack: {
        QPainterPath top = poly({{24, 48}, {24, 30}, {40, 18}, {60, 16}, {80, 20}, {98, 10}, {90, 26},
                                 {100, 30}, {86, 36}, {94, 46}, {78, 46}, {76, 40}, {60, 34},
                                 {40, 34}});
        s.shape(top, st.hairColour);
        s.hatch(top, st.hairShade, 3.0, 15, 0.5);
        break;
    }
    case Hair::Rings: {
        QPainterPath top = smooth({{26, 50}, {24, 30}, {50, 14}, {76, 30}, {74, 50}, {62, 36}, {50, 34},
                                   {38, 36}});
        s.shape(top, st.hairColour);
        s.hatch(top, st.hairShade, 3.0, 90, 0.5);
        break;
    }
    }

    if (st.band.isValid()) {
        QPainterPath band = poly({{23, 42}, {50, 36}, {77, 42}, {77, 49}, {50, 43}, {23, 49}});
        s.shape(band, st.band, 1.1);
        const int n = int(st.bandMarks.size());
        for (int i = 0; i < n; ++i) {
            const double x = 50 + (i - (n - 1) / 2.0) * 10;
            s.shape(ellipse({x, 42.5 - 0.04 * std::abs(x - 50)}, 2.2, 2.2), st.bandMarks[i], 0.8);
        }
        if (st.hair == Hair::SpikyBand) {
            // The knot's tails fly out on the right.
            QPainterPath tails = poly({{77, 44}, {94, 52}, {90, 56}, {77, 48}});
            tails.addPath(poly({{77, 46}, {90, 62}, {85, 64}, {76, 49}}));
            s.shape(tails, st.band, 1.0);
        }
    }
    if (st.fringeOverBand) {
        // Falling over the brow between the band's marks.
        QPainterPath locks = poly({{27, 41}, {36, 39}, {32, 56}});
        locks.addPath(poly({{42, 38}, {48, 38}, {45, 55}}));
        locks.addPath(poly({{52, 38}, {58, 38}, {55, 55}}));
        locks.addPath(poly({{64, 39}, {73, 41}, {69, 54}}));
        s.shape(locks, st.hairColour, 1.0);
    }
    if (st.forehead_jewel) {
        s.shape(poly({{50, 37}, {54, 42}, {50, 47}, {46, 42}}), QColor(0x40B0E0), 1.0);
    }
    if (st.earrings) {
        s.shape(ellipse({earL, 72}, 2.2, 3), QColor(0xE8C040), 0.8);
        s.shape(ellipse({earR, 72}, 2.2, 3), QColor(0xE8C040), 0.8);
    }
    if (st.handAtChin) {
        QPainterPath hand = smooth({{36, 130}, {34, 104}, {38, 90}, {46, 86}, {54, 90}, {52, 100}, {46, 104},
                                    {48, 130}});
        s.shape(hand, st.skin);
        QPainterPath fingers;
        fingers.moveTo(40, 92);
        fingers.lineTo(50, 90);
        fingers.moveTo(39, 96);
        fingers.lineTo(50, 95);
        s.line(fingers, 0.7, QColor(0x6A4A3A));
    }
}

// Head and shoulders in profile, facing left, in the same 100 x 130 box.
void drawProfile(QPainter &p, const HeadStyle &st)
{
    Sketch s(p, st.seed, st.flat);
    const QColor collar = st.collar.isValid() ? st.collar : st.garment;

    // Hair behind the head and neck.
    if (st.hair == Hair::Long) {
        QPainterPath back = smooth({{36, 30}, {58, 14}, {84, 26}, {94, 60}, {96, 100}, {92, 126},
                                    {74, 126}, {70, 100}, {66, 78}, {46, 40}});
        s.shape(back, st.hairColour);
        QPainterPath strands;
        strands.moveTo(70, 30);
        strands.quadTo(88, 60, 84, 120);
        strands.moveTo(62, 34);
        strands.quadTo(78, 70, 78, 118);
        s.line(strands, 0.9, st.hairShade);
    }
    if (st.hair == Hair::SweptBack) {
        QPainterPath back = poly({{36, 34}, {50, 18}, {70, 16}, {99, 8}, {86, 24}, {100, 30}, {86, 38},
                                  {98, 50}, {82, 50}, {92, 64}, {76, 62}, {70, 50}, {50, 38}});
        s.shape(back, st.hairColour);
        QPainterPath streaks;
        streaks.moveTo(46, 26);
        streaks.lineTo(84, 16);
        streaks.moveTo(52, 32);
        streaks.lineTo(88, 32);
        streaks.moveTo(62, 42);
        streaks.lineTo(86, 52);
        s.line(streaks, 0.8, st.hairShade);
    }

    // Garment over the shoulders.
    QPainterPath body = smooth({{14, 131}, {22, 112}, {40, 104}, {62, 100}, {84, 106}, {98, 118}, {100, 131}});
    s.shape(body, st.garment);

    // Neck.
    QPainterPath neck = poly({{42, 88}, {66, 80}, {72, 108}, {44, 110}});
    s.shape(neck, st.skin);
    QPainterPath collarPath = smooth({{34, 108}, {48, 100}, {64, 100}, {76, 104}, {72, 114}, {54, 112},
                                      {40, 116}});
    s.shape(collarPath, collar);

    // Skull and face: forehead, brow, nose, lips, chin, jaw.
    QPainterPath head;
    head.moveTo(40, 28);
    head.cubicTo(52, 14, 80, 18, 84, 44);
    head.cubicTo(86, 62, 80, 78, 66, 86);
    head.lineTo(54, 92);
    head.cubicTo(46, 96, 38, 94, 35, 90);   // under the chin
    head.lineTo(33, 84);                     // chin
    head.lineTo(31, 80);                     // lower lip
    head.lineTo(32, 77);
    head.lineTo(29, 74);                     // upper lip
    head.lineTo(30, 70);
    head.lineTo(22, 66);                     // nose tip
    head.lineTo(30, 55);                     // bridge
    head.lineTo(30, 50);                     // brow
    head.cubicTo(31, 42, 34, 34, 40, 28);
    head.closeSubpath();
    s.shape(head, st.skin);
    QPainterPath jawShade = smooth({{50, 90}, {64, 84}, {76, 72}, {70, 82}, {58, 90}});
    p.setPen(Qt::NoPen);
    p.setBrush(st.skin.darker(115));
    p.drawPath(jawShade);

    // Ear.
    s.shape(ellipse({64, 60}, 5, 8), st.skin, 1.0);
    QPainterPath earIn;
    earIn.moveTo(63, 55);
    earIn.quadTo(60, 60, 63, 65);
    s.line(earIn, 0.7, QColor(0x6A4A3A));

    // Eye, brow, mouth.
    if (st.eyesClosed) {
        QPainterPath lid;
        lid.moveTo(35, 57);
        lid.quadTo(39, 60, 44, 57);
        lid.moveTo(36, 58.5);
        lid.lineTo(34, 61);
        lid.moveTo(39, 59.5);
        lid.lineTo(38, 62);
        s.line(lid, 1.3);
    } else {
        QPainterPath white = poly({{34, 56}, {43, 53}, {42, 60}});
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(white);
        p.setBrush(st.eyes);
        p.drawEllipse(QPointF(37, 56.5), 2.2, 3.0);
        QPainterPath lid;
        lid.moveTo(33, 56);
        lid.lineTo(44, 52);
        s.line(lid, 1.8);
    }
    QPainterPath brow;
    brow.moveTo(32, 49);
    brow.quadTo(38, 46, 46, 48);
    s.line(brow, st.female ? 1.1 : 2.0);
    QPainterPath mouth;
    mouth.moveTo(30, 77);
    mouth.lineTo(36, 77.5);
    s.line(mouth, 0.9, QColor(0x5A2A2A));

    // Hair in front: over the skull from the forehead back, hiding the ear under long hair.
    if (st.hair == Hair::Long) {
        QPainterPath cap = smooth({{35, 34}, {48, 17}, {70, 14}, {86, 32}, {90, 60}, {84, 84}, {72, 100},
                                   {64, 74}, {60, 50}, {50, 40}, {42, 46}, {38, 40}});
        s.shape(cap, st.hairColour);
        QPainterPath strands;
        strands.moveTo(52, 24);
        strands.quadTo(68, 34, 70, 70);
        strands.moveTo(64, 20);
        strands.quadTo(82, 40, 78, 88);
        s.line(strands, 0.9, st.hairShade);
    }
    if (st.hair == Hair::SweptBack) {
        QPainterPath cap = poly({{31, 40}, {35, 28}, {46, 18}, {62, 14}, {78, 18}, {86, 30}, {86, 40}});
        s.shape(cap, st.hairColour);
        QPainterPath nape = poly({{72, 45}, {86, 45}, {88, 58}, {80, 68}, {74, 58}});
        s.shape(nape, st.hairColour);
        QPainterPath streaks;
        streaks.moveTo(40, 30);
        streaks.lineTo(62, 22);
        streaks.moveTo(50, 34);
        streaks.lineTo(74, 26);
        s.line(streaks, 0.8, st.hairShade);
    }

    if (st.band.isValid()) {
        QPainterPath band = poly({{32, 38}, {80, 38}, {82, 46}, {31, 45}});
        s.shape(band, st.band, 1.1);
        const int n = int(st.bandMarks.size());
        for (int i = 0; i < n; ++i)
            s.shape(ellipse({38.0 + i * 9.0, 41.5}, 2.3, 2.3), st.bandMarks[i], 0.8);
    }

    if (st.handAtChin) {
        QPainterPath hand = smooth({{18, 131}, {20, 110}, {24, 96}, {30, 88}, {38, 86}, {42, 92}, {38, 98},
                                    {34, 110}, {34, 131}});
        s.shape(hand, st.skin);
        QPainterPath fingers;
        fingers.moveTo(28, 92);
        fingers.lineTo(40, 91);
        fingers.moveTo(26, 97);
        fingers.lineTo(38, 97);
        s.line(fingers, 0.8, QColor(0x6A4A3A));
    }
}

// Draws a head into target (keeping its 100 x 130 proportions centred).
void drawHeadInto(QPainter &p, const QRectF &target, const HeadStyle &st)
{
    p.save();
    const double scale = std::min(target.width() / 100.0, target.height() / 130.0);
    p.translate(target.center().x() - 50 * scale, target.bottom() - 130 * scale);
    p.scale(scale, scale);
    p.setClipRect(QRectF(-10, -10, 120, 141));
    drawHead(p, st);
    p.restore();
}

// ---------------------------------------------------------------------------------------
// Title art: the two main characters side by side above the title lettering.

HeadStyle corvaneStyle()
{
    HeadStyle st;
    st.hair = Hair::SpikyBand;
    st.hairColour = QColor(0xB4B4BC);
    st.hairShade = QColor(0x80808C);
    st.eyes = QColor(0x485060);
    st.seed = 11;
    return st;
}

HeadStyle tavricStyle()
{
    HeadStyle st;
    st.hair = Hair::Long;
    st.hairColour = QColor(0xF0D060);
    st.hairShade = QColor(0xC0A030);
    st.eyes = QColor(0x3868C0);
    st.seed = 23;
    return st;
}

QImage splashTitle()
{
    constexpr int W = 284, H = 249;
    QImage img = canvas(W, H, White);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    HeadStyle left = corvaneStyle();
    left.band = QColor(0x2A2A38);
    drawHeadInto(p, QRectF(4, 6, 136, 168), left);
    drawHeadInto(p, QRectF(144, 6, 136, 168), tavricStyle());

    // A thin rule under the portraits, then the lettering.
    p.setPen(QPen(QColor(0x1A1A1A), 1.0));
    p.drawLine(QPointF(12, 176.5), QPointF(W - 12, 176.5));

    p.setPen(QColor(0x404040));
    QFont series = namedFont(QStringLiteral("Liberation Sans"), 14, true, false);
    series.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    p.setFont(series);
    p.drawText(QRect(0, 180, W, 20), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("QLX"));

    const QFont title = namedFont(QStringLiteral("Liberation Sans"), 36, true, true);
    QPainterPath letters;
    const QString text = QStringLiteral("Quillmere 2");
    const QFontMetricsF fm(title);
    const double tx = (W - fm.horizontalAdvance(text)) / 2.0;
    letters.addText(QPointF(tx, 236), title, text);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xB8B8C8));
    p.drawPath(letters.translated(2, 2));
    p.setBrush(QColor(0x1C2C78));
    p.setPen(QPen(QColor(0x101018), 1.0));
    p.drawPath(letters);
    return img;
}

// ---------------------------------------------------------------------------------------
// Portraits of the information windows: head and shoulders on white.

QImage portrait(int w, int h, const HeadStyle &st, double margin = 3)
{
    QImage img = canvas(w, h, White);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    drawHeadInto(p, QRectF(margin, margin, w - 2 * margin, h - margin), st);
    return img;
}

QImage portraitTavric()
{
    HeadStyle st = tavricStyle();
    st.hair = Hair::Tail;
    st.facing = Facing::ThreeQuarterLeft;
    st.hairColour = QColor(0xC8D850); // yellow-green
    st.hairShade = QColor(0x98A830);
    st.eyes = QColor(0x2F6BD0);
    st.flat = true;
    return portrait(156, 145, st);
}

QImage portraitCorvane()
{
    HeadStyle st = corvaneStyle();
    st.band = QColor(0xD8D8DC);
    st.bandMarks = {QColor(0x383840), QColor(0x383840), QColor(0x383840)};
    st.fringeOverBand = true;
    st.flat = true;
    return portrait(140, 138, st);
}

QImage portraitNyrelle()
{
    HeadStyle st;
    st.facing = Facing::ProfileLeft;
    st.hair = Hair::Long;
    st.female = true;
    st.hairColour = QColor(0x8A5A30);
    st.hairShade = QColor(0x5A3618);
    st.eyesClosed = true;
    st.handAtChin = true;
    st.garment = QColor(0xC82828);
    st.collar = QColor(0xFFFFFF);
    st.flat = true;
    st.seed = 31;
    return portrait(119, 134, st);
}

QImage portraitVorstag()
{
    HeadStyle st;
    st.facing = Facing::ProfileLeft;
    st.hair = Hair::SweptBack;
    st.hairColour = QColor(0x5A5A62);
    st.hairShade = QColor(0x34343A);
    st.skin = QColor(0xC8905C); // tanned
    st.band = QColor(0xA0A0A8);
    st.bandMarks = {QColor(0xF0D030), QColor(0xD02020), QColor(0xF0D030), QColor(0xD02020)};
    st.eyes = QColor(0x403020);
    st.garment = QColor(0x909098);
    st.flat = true;
    st.seed = 37;
    return portrait(176, 148, st);
}

QImage portraitWendric()
{
    HeadStyle st;
    st.hair = Hair::Crest;
    st.hairColour = QColor(0xF080B0);  // pink
    st.hairColour2 = QColor(0xF8E048); // yellow tips
    st.glasses = true;
    st.smirk = true;
    st.garment = QColor(0xE8E0D0);
    st.collar = QColor(0x8A5A2A);      // brown
    st.flat = true;
    st.seed = 41;
    return portrait(115, 142, st);
}

QImage portraitVeskar()
{
    HeadStyle st;
    st.hair = Hair::Mane;
    st.hairColour = QColor(0x202028);
    st.hairShade = QColor(0x101014);
    st.band = QColor(0x9A9AA2);
    st.bandMarks = {QColor(0xD02020), QColor(0x2050D0)};
    st.scarOverEye = true;
    st.eyes = QColor(0x503030);
    st.garment = QColor(0xFFFFFF);
    st.flat = true;
    st.seed = 43;
    return portrait(128, 162, st);
}

// A pencil sketch: drawn with the wobbly, hatched strokes and then reduced to greys.
QImage portraitIlvara()
{
    HeadStyle st;
    st.hair = Hair::Rings;
    st.female = true;
    st.hairColour = QColor(0xB0B0B0);
    st.hairShade = QColor(0x606060);
    st.skin = QColor(0xF4F4F4);
    st.eyes = QColor(0x707070);
    st.forehead_jewel = true;
    st.earrings = true;
    st.bowed = true;
    st.garment = QColor(0xE8E8E8);
    st.seed = 47;
    QImage img = portrait(141, 120, st, 2);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int g = qGray(img.pixel(x, y));
            img.setPixel(x, y, qRgb(g, g, g));
        }
    return img;
}

// ---------------------------------------------------------------------------------------
// The chapter-1 boss: a line drawing in black and white only, shaded with an ordered
// dither. It is drawn in greys first (fills as grey levels, lines in black) and then each
// pixel becomes black or white against a 4 x 4 Bayer threshold.

QImage bossPyrrak()
{
    constexpr int W = 95, H = 63;
    QImage grey = canvas(W, H, White);
    QPainter p(&grey);
    p.setRenderHint(QPainter::Antialiasing, false);
    auto g = [](int level) { return QColor(level, level, level); };
    const QPen ink(Qt::black, 1.0);

    // Shoulders under a shaggy mane.
    QPainterPath shoulders = poly({{0, 63}, {2, 50}, {10, 44}, {20, 42}, {28, 46}, {66, 46}, {74, 42},
                                   {85, 44}, {93, 50}, {95, 63}});
    p.setPen(ink);
    p.setBrush(g(150));
    p.drawPath(shoulders);
    p.setPen(QPen(Qt::black, 1.0));
    for (int i = 0; i < 9; ++i) {
        const double x = 6 + i * 10.5;
        p.drawLine(QPointF(x, 52 + (i % 3)), QPointF(x + 3, 58 + (i % 2) * 2));
    }

    // Horns: thick curls out of the top of the head, tapering towards their tips. The left
    // one is given; the right one is its mirror image.
    const std::vector<QPointF> hornLeft = {{36, 15}, {30, 9}, {23, 5}, {15, 4}, {9, 7}, {5, 13}, {6, 20},
                                           {10, 25}, {16, 26}, {20, 22}, {19, 17}, {15, 15}};
    auto horn = [&](bool mirrored) {
        std::vector<QPointF> pts = hornLeft;
        if (mirrored)
            for (QPointF &q : pts)
                q.setX(W - 1 - q.x());
        const int n = int(pts.size());
        auto width = [&](int i) { return 9.0 - 7.0 * i / (n - 1); };
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i + 1 < n; ++i) {
                const double wdt = pass == 0 ? width(i) + 2 : width(i);
                p.setPen(QPen(pass == 0 ? QColor(Qt::black) : g(215), wdt, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(pts[i], pts[i + 1]);
            }
        // Ridges across the horn.
        p.setPen(QPen(Qt::black, 1.0));
        for (int i = 1; i + 2 < n; ++i) {
            const QPointF d = pts[i + 1] - pts[i];
            const double len = std::hypot(d.x(), d.y());
            const QPointF nrm(-d.y() / len, d.x() / len);
            const QPointF mid = (pts[i] + pts[i + 1]) / 2;
            const double half = width(i) / 2;
            p.drawLine(mid - nrm * half, mid + nrm * half);
        }
    };
    horn(false);
    horn(true);

    // The head: a broad skull, heavy cheeks, the jaw dropped open.
    QPainterPath head = poly({{34, 10}, {60, 10}, {70, 18}, {76, 28}, {70, 36}, {66, 50}, {56, 60},
                              {38, 60}, {28, 50}, {24, 36}, {18, 28}, {24, 18}});
    p.setPen(ink);
    p.setBrush(g(238));
    p.drawPath(head);
    // Shadow down the cheeks.
    p.setPen(Qt::NoPen);
    p.setBrush(g(185));
    p.drawPath(poly({{19, 28}, {25, 35}, {29, 49}, {36, 58}, {29, 52}, {24, 37}}));
    p.drawPath(poly({{75, 28}, {69, 35}, {65, 49}, {58, 58}, {65, 52}, {70, 37}}));
    p.setPen(ink);
    // Brow ridge in darker shade, snarl wrinkles on the muzzle.
    QPainterPath brow = poly({{28, 22}, {47, 28}, {66, 22}, {64, 17}, {47, 23}, {30, 17}});
    p.setBrush(g(120));
    p.drawPath(brow);
    p.drawLine(QPointF(40, 30), QPointF(44, 34));
    p.drawLine(QPointF(54, 30), QPointF(50, 34));
    p.drawLine(QPointF(38, 33), QPointF(42, 36));
    p.drawLine(QPointF(56, 33), QPointF(52, 36));

    // Eyes: narrow, slanting down to the nose, with a bright rim.
    for (double side : {-1.0, 1.0}) {
        QPainterPath eye = poly({{47 + side * 5, 29}, {47 + side * 18, 23}, {47 + side * 15, 31}});
        p.setPen(ink);
        p.setBrush(Qt::white);
        p.drawPath(eye);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRect(QRectF(47 + side * 12 - 1, 26, 2, 4));
    }
    // Nostrils.
    p.setBrush(Qt::black);
    p.drawRect(QRectF(43, 33, 3, 2));
    p.drawRect(QRectF(49, 33, 3, 2));

    // The open mouth, black, with a tongue and fangs.
    QPainterPath mouth = smooth({{30, 39}, {47, 37}, {64, 39}, {61, 51}, {47, 58}, {33, 51}});
    p.setPen(ink);
    p.setBrush(Qt::black);
    p.drawPath(mouth);
    p.setPen(Qt::NoPen);
    p.setBrush(g(120));
    p.drawEllipse(QPointF(47, 52), 7, 3);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    for (const auto &fang : {std::array<double, 3>{35, 38, 9}, std::array<double, 3>{59, 38, 9},
                             std::array<double, 3>{42, 38, 4}, std::array<double, 3>{47, 38, 3},
                             std::array<double, 3>{52, 38, 4}}) {
        const double x = fang[0], y = fang[1], len = fang[2];
        p.drawPolygon(QPolygonF({QPointF(x - 2, y), QPointF(x + 2, y), QPointF(x, y + len)}));
    }
    for (const auto &fang : {std::array<double, 3>{38, 54, 7}, std::array<double, 3>{56, 54, 7},
                             std::array<double, 3>{47, 57, 3}}) {
        const double x = fang[0], y = fang[1], len = fang[2];
        p.drawPolygon(QPolygonF({QPointF(x - 2, y), QPointF(x + 2, y), QPointF(x, y - len)}));
    }
    p.end();

    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    QImage out = canvas(W, H, White);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int level = qGray(grey.pixel(x, y));
            const int threshold = bayer[y % 4][x % 4] * 16 + 8;
            out.setPixel(x, y, level > threshold ? 0xFFFFFFFF : 0xFF000000);
        }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    // Fonts need a GUI application; no display is needed or wanted.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: qlx-genassets OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists())
        fail(QStringLiteral("no such folder: %1").arg(out.path()));

    save24(out, "map_placeholder.bmp", mapPlaceholder());
    save24(out, "chapter1_map.bmp", chapter1Map());
    save24(out, "mark_shop.bmp", mark(GlyphShop));
    save24(out, "mark_treasure.bmp", mark(GlyphTreasure));
    save24(out, "mark_start.bmp", mark(GlyphStart));
    save24(out, "mark_exit.bmp", mark(GlyphExit));
    const QImage sheet = spriteSheet();
    save24(out, "sprite_sheet.bmp", sheet);
    save24(out, "sprite_mask.bmp", spriteMask(sheet));
    save(out, "icon.bmp", icon(), 8);
    save24(out, "splash_title.bmp", splashTitle());
    save24(out, "portrait_tavric.bmp", portraitTavric());
    save24(out, "portrait_corvane.bmp", portraitCorvane());
    save24(out, "portrait_nyrelle.bmp", portraitNyrelle());
    save24(out, "portrait_vorstag.bmp", portraitVorstag());
    save24(out, "portrait_wendric.bmp", portraitWendric());
    save24(out, "portrait_veskar.bmp", portraitVeskar());
    save24(out, "portrait_ilvara.bmp", portraitIlvara());
    save24(out, "boss_pyrrak.bmp", bossPyrrak());
    return 0;
}
