// Draws the pictures of the display into a folder, one PNG each.
// They are seen from far away on a projector, mostly on a black list, so shapes are bold and
// light shapes carry a thin dark outline.

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Nearly black, slightly transparent outline colour, used around light signs and under the white
// tick so they stand out on any ground.
const QColor outlineDark(25, 25, 25, 220);

// Every picture starts on a 32-bit ARGB image, transparent unless a ground colour is given, so the
// unpainted corners around round shapes stay see-through in the PNG.
QImage canvas(int width, int height, const QColor &ground = Qt::transparent)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(ground);
    return image;
}

// Called on each new painter, because render hints belong to the painter and not to the image;
// without them edges come out jagged.
void beginPainting(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

// A shaded fill, lighter towards the top-left as if lit from there, with a darker rim.
void fillShaded(QPainter &painter, const QPainterPath &path, const QColor &base, qreal rim)
{
    const QRectF box = path.boundingRect();
    // The centre and radius follow the box, but the focal point sits 35% across and 30% down, so
    // the brightest spot is up and left. Example: for disc(64,64, 58), the box runs 6..122, giving
    // focal point 46.6, 40.8 and radius 69.6.
    QRadialGradient gradient(box.center(), box.width() * 0.6,
                             box.topLeft() + QPointF(box.width() * 0.35, box.height() * 0.3));
    gradient.setColorAt(0, base.lighter(135));
    gradient.setColorAt(1, base);
    painter.setBrush(gradient);
    painter.setPen(QPen(base.darker(250), rim, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
}

QPainterPath disc(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// A 58-pixel disc centred in a 128 square leaves room for the 5-pixel rim pen, half of which lies
// outside the path.
QImage spot(const QColor &colour)
{
    QImage image = canvas(128, 128);
    QPainter painter(&image);
    beginPainting(painter);
    fillShaded(painter, disc(QPointF(64, 64), 58), colour, 5);
    return image;
}

// A triangle with rounded corners, pointing up, or down when flipped.
QImage arrowHead(const QColor &colour, bool down)
{
    QPainterPath triangle;
    triangle.moveTo(64, 22);
    triangle.lineTo(112, 100);
    triangle.lineTo(16, 100);
    triangle.closeSubpath();
    // Uniting the triangle with its 16-pixel round-joined stroke grows it by 8 pixels all round
    // and rounds its corners, so it spans about 8..120 across.
    QPainterPathStroker rounding;
    rounding.setWidth(16);
    rounding.setJoinStyle(Qt::RoundJoin);
    QPainterPath head = triangle.united(rounding.createStroke(triangle)).simplified();

    QImage image = canvas(128, 128);
    QPainter painter(&image);
    beginPainting(painter);
    // Mirroring about the middle line with the translation kept inside the image makes the same
    // head point down. The shading is mirrored too, so the down arrow's light spot sits at the
    // lower left.
    if (down) {
        painter.translate(0, 128);
        painter.scale(1, -1);
    }
    fillShaded(painter, head, colour, 5);
    return image;
}

enum class Mood { Distressed, Sad, Smiling, Laughing };

QImage smiley(Mood mood)
{
    const bool happy = mood == Mood::Smiling || mood == Mood::Laughing;
    const QColor face = happy ? QColor(60, 190, 60) : QColor(230, 45, 40);
    const QColor feature(35, 20, 15);

    QImage image = canvas(128, 128);
    QPainter painter(&image);
    beginPainting(painter);
    fillShaded(painter, disc(QPointF(64, 64), 58), face, 5);

    // Shared pen for eyelids and mouth curves; curve() sets it again because dotEyes switches the
    // pen off.
    QPen stroke(feature, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    auto dotEyes = [&] {
        painter.setPen(Qt::NoPen);
        painter.setBrush(feature);
        painter.drawEllipse(QPointF(44, 50), 7, 10);
        painter.drawEllipse(QPointF(84, 50), 7, 10);
    };
    auto curve = [&](QPointF from, QPointF control, QPointF to) {
        QPainterPath path(from);
        path.quadTo(control, to);
        painter.setPen(stroke);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    };

    switch (mood) {
    case Mood::Smiling:
        dotEyes();
        // The control point lies below both ends, so the curve sags into a smile; Sad uses one
        // above the ends for a frown.
        curve(QPointF(36, 78), QPointF(64, 108), QPointF(92, 78));
        break;
    case Mood::Laughing: {
        // Eyes squeezed shut and a wide open mouth with a tongue.
        curve(QPointF(32, 54), QPointF(43, 34), QPointF(54, 54));
        curve(QPointF(74, 54), QPointF(85, 34), QPointF(96, 54));
        // A straight top edge with a cubic hanging below it, closed back to the start when filled.
        QPainterPath mouth(QPointF(28, 68));
        mouth.lineTo(100, 68);
        mouth.cubicTo(100, 118, 28, 118, 28, 68);
        painter.setPen(QPen(feature, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(QColor(110, 15, 15));
        painter.drawPath(mouth);
        // Clipping keeps the tongue, which reaches down to y 120, inside the mouth, whose lowest
        // point is near y 105.5; the clip stays on, as nothing is drawn after.
        painter.setClipPath(mouth);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(240, 90, 90));
        painter.drawEllipse(QPointF(64, 106), 22, 14);
        break;
    }
    case Mood::Sad:
        dotEyes();
        curve(QPointF(38, 98), QPointF(64, 70), QPointF(90, 98));
        break;
    case Mood::Distressed: {
        // Worried brows, a gaping mouth and a drop of sweat.
        painter.setPen(QPen(feature, 6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(30, 38), QPointF(52, 28));
        painter.drawLine(QPointF(76, 28), QPointF(98, 38));
        dotEyes();
        // Closing the arch gives a wide-open mouth with a flat bottom at y 104 and a rounded top.
        QPainterPath mouth(QPointF(38, 104));
        mouth.cubicTo(38, 66, 90, 66, 90, 104);
        mouth.closeSubpath();
        painter.setPen(QPen(feature, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(QColor(110, 15, 15));
        painter.drawPath(mouth);
        // Two cubics meet at the lowest point, 104,46, and return to the tip at 104,22: a drop
        // with its point up, at the top right of the face.
        QPainterPath drop(QPointF(104, 22));
        drop.cubicTo(96, 36, 94, 44, 104, 46);
        drop.cubicTo(114, 44, 112, 36, 104, 22);
        painter.setPen(QPen(QColor(20, 60, 120), 2.5));
        painter.setBrush(QColor(120, 200, 255));
        painter.drawPath(drop);
        break;
    }
    }
    return image;
}

// Concentric zones from the outside in, each separated by a thin line that contrasts with it.
void drawRings(QPainter &painter, QPointF centre, qreal radius, const std::vector<QColor> &zones)
{
    // Each zone is one step smaller than the one before and drawn on top of it, so only a ring of
    // each remains. Example: radius 97 with 10 zones gives steps of 9.7, and the last disc has
    // radius 9.7.
    const qreal step = radius / zones.size();
    for (size_t i = 0; i < zones.size(); ++i) {
        const QColor &zone = zones[i];
        // Lightness below 80 of 255 counts as dark and gets a light separating line; the line
        // width scales with the radius, about 1.4 at 97.
        const bool darkZone = zone.lightness() < 80;
        painter.setBrush(zone);
        painter.setPen(QPen(darkZone ? QColor(235, 235, 235) : QColor(40, 40, 40), radius / 70));
        painter.drawPath(disc(centre, radius - i * step));
    }
}

const QColor waWhite(255, 255, 255), waBlack(0, 0, 0), waBlue(0, 180, 228), waRed(246, 80, 88),
    waGold(255, 229, 82);

QImage singleSpot()
{
    QImage image = canvas(200, 200);
    QPainter painter(&image);
    beginPainting(painter);
    // Ten equal zones, two of each colour from the outside in.
    drawRings(painter, QPointF(100, 100), 97,
              {waWhite, waWhite, waBlack, waBlack, waBlue, waBlue, waRed, waRed, waGold, waGold});
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(60, 60, 60), 2.5));
    painter.drawPath(disc(QPointF(100, 100), 97));
    painter.setPen(QPen(QColor(40, 40, 40), 1.2));
    // Half of the 9.7 centre zone: a ring drawn inside it.
    painter.drawPath(disc(QPointF(100, 100), 4.85)); // inner ten
    return image;
}

// A pale face with three small spots (zones six to ten) in a column over it.
QImage triSpot()
{
    QImage image = canvas(200, 200);
    QPainter painter(&image);
    beginPainting(painter);
    painter.setBrush(QColor(250, 250, 245));
    painter.setPen(QPen(QColor(60, 60, 60), 2.5));
    painter.drawPath(disc(QPointF(100, 100), 97));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(205, 205, 200), 1.5));
    // Four faint circles split the face into five equal bands, at radii 19.4, 38.8, 58.2 and 77.6.
    for (int ring = 1; ring < 5; ++ring)
        painter.drawPath(disc(QPointF(100, 100), 97.0 * ring / 5));
    // Spots of radius 31, 64 apart, stack in a column with 2 pixels between neighbours, since two
    // radii make 62.
    for (qreal y : {36.0, 100.0, 164.0})
        drawRings(painter, QPointF(100, y), 31, {waBlue, waRed, waRed, waGold, waGold});
    return image;
}

QImage sign(bool plus, const QColor &colour)
{
    QPainterPath shape;
    // A 36 by 9 bar centred on the 50-pixel square; the plus unites it with the same bar turned
    // upright, so the crossing becomes one outline.
    shape.addRoundedRect(QRectF(7, 20.5, 36, 9), 2.5, 2.5);
    if (plus) {
        QPainterPath upright;
        upright.addRoundedRect(QRectF(20.5, 7, 9, 36), 2.5, 2.5);
        shape = shape.united(upright).simplified();
    }
    QImage image = canvas(50, 50);
    QPainter painter(&image);
    beginPainting(painter);
    painter.setBrush(colour);
    // Only colours lighter than 128 get the dark outline; a black sign is drawn with no pen.
    painter.setPen(colour.lightness() > 128 ? QPen(outlineDark, 1.5) : Qt::NoPen);
    painter.drawPath(shape);
    return image;
}

QImage tick()
{
    QPainterPath path(QPointF(10, 27));
    path.lineTo(21, 38);
    path.lineTo(41, 12);
    QImage image = canvas(50, 50);
    QPainter painter(&image);
    beginPainting(painter);
    painter.setBrush(Qt::NoBrush);
    // An 11-pixel dark stroke under a 7-pixel white one leaves a 2-pixel dark border on each side
    // of the tick.
    painter.setPen(QPen(outlineDark, 11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    return image;
}

// Largest font of the given weight, at most maxPixels high, whose text fits in width.
QFont fittedFont(const QString &text, int maxPixels, qreal width, int weight)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setWeight(weight);
    // Steps down 2 pixels at a time from maxPixels until the text fits. If no size above 8 fits,
    // the last size tried is kept: 10 for an even maxPixels.
    for (int pixels = maxPixels; pixels > 8; pixels -= 2) {
        font.setPixelSize(pixels);
        if (QFontMetricsF(font).horizontalAdvance(text) <= width)
            break;
    }
    return font;
}

QImage advertBanner()
{
    const int width = 1400, height = 800;
    QImage image = canvas(width, height, Qt::white);
    QPainter painter(&image);
    beginPainting(painter);

    // Double frame with hatched corners.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(150, 150, 150), 6));
    painter.drawRect(QRectF(30, 30, width - 60, height - 60));
    painter.setPen(QPen(QColor(190, 190, 190), 2));
    painter.drawRect(QRectF(48, 48, width - 96, height - 96));
    painter.setPen(QPen(QColor(200, 200, 200), 3));
    for (int i = 0; i < 8; ++i) {
        const qreal d = 70 + i * 22;
        painter.drawLine(QPointF(48, 48 + d), QPointF(48 + d, 48));
        painter.drawLine(QPointF(width - 48, height - 48 - d), QPointF(width - 48 - d, height - 48));
    }

    const QString headline = QStringLiteral("Votre bannière ici");
    const QStringList explanation = {
        QStringLiteral("Choisissez votre image dans la page « Annonce »"),
        QStringLiteral("du panneau de configuration"),
    };
    const QString hint = QStringLiteral("(format conseillé : 1400 × 800 pixels)");
    // Text is fitted to 1100 pixels, which leaves 150 on each side once centred.
    const qreal textWidth = width - 300;

    painter.setPen(QColor(60, 60, 60));
    painter.setFont(fittedFont(headline, 170, textWidth, QFont::Bold));
    painter.drawText(QRectF(0, 170, width, 220), Qt::AlignCenter, headline);

    painter.setPen(QPen(QColor(170, 170, 170), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(300, 420), QPointF(width - 300, 420));

    painter.setPen(QColor(90, 90, 90));
    painter.setFont(fittedFont(explanation.first(), 64, textWidth, QFont::Normal));
    painter.drawText(QRectF(0, 445, width, 80), Qt::AlignCenter, explanation.at(0));
    painter.drawText(QRectF(0, 525, width, 80), Qt::AlignCenter, explanation.at(1));

    painter.setPen(QColor(140, 140, 140));
    painter.setFont(fittedFont(hint, 40, textWidth, QFont::Normal));
    painter.drawText(QRectF(0, 620, width, 60), Qt::AlignCenter, hint);
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    // Pictures only: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QT_QPA_PLATFORM must be set before this constructor runs, because it picks the platform; a
    // value already in the environment is kept.
    QGuiApplication app(argc, argv);

    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: scoreboard-imagegen <output folder>\n");
        return 2;
    }
    QDir folder(arguments.at(1));
    // mkpath of "." creates the folder and any missing parents, and succeeds when the folder
    // already exists.
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create folder %s\n", qPrintable(folder.path()));
        return 1;
    }

    const QColor orange(255, 140, 20), blue(40, 130, 255), green(50, 190, 50), red(225, 35, 35);
    // Each file name is paired with a function that draws its picture; each picture is drawn only
    // when the loop below reaches it.
    const std::vector<std::pair<const char *, std::function<QImage()>>> pictures = {
        {"adbanner.png", advertBanner},
        {"arrowdown.png", [&] { return arrowHead(orange, true); }},
        {"arrowup.png", [&] { return arrowHead(blue, false); }},
        {"greenspot.png", [&] { return spot(green); }},
        {"redspot.png", [&] { return spot(red); }},
        {"singlespot.png", singleSpot},
        {"trispot.png", triSpot},
        {"minus-black.png", [] { return sign(false, Qt::black); }},
        {"minus-white.png", [] { return sign(false, Qt::white); }},
        {"plus-black.png", [] { return sign(true, Qt::black); }},
        {"plus-white.png", [] { return sign(true, Qt::white); }},
        {"smiley-2.png", [] { return smiley(Mood::Distressed); }},
        {"smiley-1.png", [] { return smiley(Mood::Sad); }},
        {"smiley1.png", [] { return smiley(Mood::Smiling); }},
        {"smiley2.png", [] { return smiley(Mood::Laughing); }},
        {"tick.png", tick},
    };

    int failures = 0;
    // A picture that cannot be saved is reported and the rest are still written; any failure makes
    // the exit status 1.
    for (const auto &[name, draw] : pictures) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        if (!draw().save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
