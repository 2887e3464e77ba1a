// Draws the window background, the card artwork and the program's icon from
// code, so the pictures can be regenerated and carry no third-party material.

#include "CardCells.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRect>
#include <QString>
#include <QSvgGenerator>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;

QColor rgba(int r, int g, int b, int a = 255) { return QColor(r, g, b, a); }

// Interlaced sine bands give the "security print" look without any imagery.
void drawWaveBand(QPainter &p, double left, double right, double centreY, double amplitude, double wavelength,
    int strands, double phaseStep, const QColor &colour, double penWidth)
{
    p.setPen(QPen(colour, penWidth));
    p.setBrush(Qt::NoBrush);
    for (int s = 0; s < strands; ++s) {
        const double phase = s * phaseStep;
        const double amp = amplitude * (1.0 - 0.35 * std::sin(s * pi / strands));
        QPainterPath path;
        for (double x = left; x <= right; x += 1.0) {
            const double y = centreY + amp * std::sin(2.0 * pi * x / wavelength + phase);
            if (path.elementCount() == 0)
                path.moveTo(x, y);
            else
                path.lineTo(x, y);
        }
        p.drawPath(path);
    }
}

// A spirograph curve: dense, lacy and recognisably "printed security" at small sizes.
void drawRosette(QPainter &p, QPointF centre, double outer, double inner, double offset, int turns,
    const QColor &colour, double penWidth)
{
    p.setPen(QPen(colour, penWidth));
    p.setBrush(Qt::NoBrush);
    const double k = (outer - inner) / inner;
    const int steps = 720 * turns;
    QPainterPath path;
    for (int i = 0; i <= steps; ++i) {
        const double t = 2.0 * pi * turns * i / steps;
        const QPointF pt(centre.x() + (outer - inner) * std::cos(t) + offset * std::cos(k * t),
            centre.y() + (outer - inner) * std::sin(t) - offset * std::sin(k * t));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    p.drawPath(path);
}

QImage paintBackground()
{
    QImage img(513, 404, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient base(0, 0, 0, img.height());
    base.setColorAt(0.0, rgba(234, 240, 243));
    base.setColorAt(0.55, rgba(225, 234, 236));
    base.setColorAt(1.0, rgba(216, 230, 225));
    p.fillRect(img.rect(), base);

    // A soft light source keeps the large flat area from looking dead.
    QRadialGradient glow(QPointF(140, 60), 420);
    glow.setColorAt(0.0, rgba(255, 255, 255, 70));
    glow.setColorAt(1.0, rgba(255, 255, 255, 0));
    p.fillRect(img.rect(), glow);

    drawWaveBand(p, -10, img.width() + 10, 96, 14, 260, 9, 0.22, rgba(110, 150, 160, 22), 0.8);
    drawWaveBand(p, -10, img.width() + 10, 250, 18, 340, 11, 0.18, rgba(100, 150, 135, 20), 0.8);
    drawWaveBand(p, -10, img.width() + 10, 355, 10, 210, 7, 0.27, rgba(255, 255, 255, 60), 0.8);

    drawRosette(p, QPointF(450, 330), 96, 96.0 * 12 / 31, 54, 12, rgba(110, 150, 145, 16), 0.6);
    return img;
}

// Card geometry: the program places its texts in these white cells
// (ui/CardCells.h, pixel-inclusive bounds).
using Cell = CardCell;

QRect cellRect(const Cell &c) { return QRect(QPoint(c.left, c.top), QPoint(c.right, c.bottom)); }

const Cell codeCell = CardCodeCell;
const Cell rowsCell = CardRowsCell;
const Cell sexCell = CardSexCell;
const Cell dateCell = CardDateCell;
const Cell provinceCell = CardProvinceCell;

QFont captionFont()
{
    QFont f(QStringLiteral("DejaVu Sans Condensed"));
    f.setPixelSize(7);
    f.setHintingPreference(QFont::PreferVerticalHinting);
    return f;
}

void caption(QPainter &p, const QString &text, double x, double baseline, bool alignRight = false)
{
    const QFontMetricsF fm(p.font());
    if (alignRight)
        x -= fm.horizontalAdvance(text);
    p.drawText(QPointF(x, baseline), text);
}

void drawChip(QPainter &p, QRectF r)
{
    QLinearGradient gold(r.topLeft(), r.bottomRight());
    gold.setColorAt(0.0, rgba(236, 214, 150));
    gold.setColorAt(0.5, rgba(214, 184, 112));
    gold.setColorAt(1.0, rgba(190, 158, 90));
    p.setPen(QPen(rgba(150, 122, 64), 0.8));
    p.setBrush(gold);
    p.drawRoundedRect(r, 3, 3);

    p.setPen(QPen(rgba(150, 122, 64, 200), 0.7));
    const double cx = r.center().x();
    const double cy = r.center().y();
    p.drawLine(QPointF(r.left(), cy), QPointF(r.left() + r.width() * 0.3, cy));
    p.drawLine(QPointF(r.right() - r.width() * 0.3, cy), QPointF(r.right(), cy));
    p.drawLine(QPointF(cx, r.top()), QPointF(cx, r.top() + r.height() * 0.28));
    p.drawLine(QPointF(cx, r.bottom() - r.height() * 0.28), QPointF(cx, r.bottom()));
    p.drawLine(QPointF(r.left(), r.top() + r.height() * 0.25),
        QPointF(r.left() + r.width() * 0.3, r.top() + r.height() * 0.25));
    p.drawLine(QPointF(r.left(), r.bottom() - r.height() * 0.25),
        QPointF(r.left() + r.width() * 0.3, r.bottom() - r.height() * 0.25));
    p.drawLine(QPointF(r.right() - r.width() * 0.3, r.top() + r.height() * 0.25),
        QPointF(r.right(), r.top() + r.height() * 0.25));
    p.drawLine(QPointF(r.right() - r.width() * 0.3, r.bottom() - r.height() * 0.25),
        QPointF(r.right(), r.bottom() - r.height() * 0.25));
    p.drawRoundedRect(
        QRectF(r.left() + r.width() * 0.3, r.top() + r.height() * 0.28, r.width() * 0.4, r.height() * 0.44), 1.5, 1.5);
}

QImage paintCard()
{
    QImage img(CardPictureWidth, CardPictureHeight, QImage::Format_RGB32);
    // Corners outside the card take the window's tone so they vanish on screen.
    img.fill(rgba(224, 233, 234));

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF body(0.5, 0.5, 247.0, 161.0);
    const double radius = 9.0;
    QPainterPath card;
    card.addRoundedRect(body, radius, radius);

    QLinearGradient tint(0, 0, 0, body.bottom());
    tint.setColorAt(0.0, rgba(233, 245, 240));
    tint.setColorAt(1.0, rgba(208, 230, 221));
    p.fillPath(card, tint);

    p.save();
    p.setClipPath(card);
    drawWaveBand(p, 0, 249, 44, 7, 70, 8, 0.3, rgba(70, 140, 120, 30), 0.5);
    drawWaveBand(p, 0, 249, 118, 9, 90, 8, 0.3, rgba(70, 140, 120, 26), 0.5);
    drawWaveBand(p, 0, 249, 150, 5, 55, 6, 0.35, rgba(255, 255, 255, 120), 0.5);
    drawRosette(p, QPointF(200, 46), 14, 14.0 * 8 / 23, 7.5, 8, rgba(60, 130, 112, 44), 0.4);

    const QRectF band(0, 0, 249, 21);
    QLinearGradient head(0, 0, 0, band.bottom());
    head.setColorAt(0.0, rgba(52, 136, 122));
    head.setColorAt(1.0, rgba(34, 108, 97));
    p.fillRect(band, head);
    p.fillRect(QRectF(0, 21, 249, 1), rgba(150, 200, 186));
    p.fillRect(QRectF(0, 22, 249, 1), rgba(255, 255, 255, 150));
    drawWaveBand(p, 0, 249, 10, 4, 46, 5, 0.45, rgba(255, 255, 255, 28), 0.5);
    p.restore();

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(11);
    title.setBold(true);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    p.setFont(title);
    p.setPen(rgba(255, 255, 255));
    p.drawText(QPointF(14, 15), QStringLiteral("CODICE FISCALE"));

    drawChip(p, QRectF(13.5, 31.5, 25, 19));

    // Frame first, then white: touching cells share one border pixel and merge
    // where labels stack, since the labels would cover any line between them.
    const std::vector<Cell> cells{codeCell, rowsCell, sexCell, dateCell, provinceCell};
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const Cell &c : cells)
        p.fillRect(cellRect(c).adjusted(1, 2, 2, 2), rgba(120, 160, 150, 60));
    for (const Cell &c : cells)
        p.fillRect(cellRect(c).adjusted(-1, -1, 1, 1), rgba(138, 176, 166));
    for (const Cell &c : cells)
        p.fillRect(cellRect(c), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);

    p.setFont(captionFont());
    p.setPen(rgba(84, 104, 99));
    caption(p, QStringLiteral("Codice fiscale"), codeCell.left, codeCell.top - 3);
    caption(p, QStringLiteral("Cognome"), 35, 104, true);
    caption(p, QStringLiteral("Nome"), 35, 115, true);
    caption(p, QStringLiteral("Luogo di"), 35, 123, true);
    caption(p, QStringLiteral("nascita"), 35, 130, true);
    caption(p, QStringLiteral("Provincia"), 35, 143, true);
    caption(p, QStringLiteral("Sesso"), sexCell.left, sexCell.top - 3);
    caption(p, QStringLiteral("Data di nascita"), dateCell.left, dateCell.bottom + 9);

    p.setPen(QPen(rgba(96, 140, 128), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(card);
    p.end();

    return img.convertToFormat(QImage::Format_RGB888);
}

// The icon: the card seen whole, with the header band, the chip and the code
// cell, in a 256-unit square. Only broad shapes, so that it still reads at
// 48 pixels; drawn once for every PNG size and for the SVG.
void drawIcon(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(14, 50, 228, 156);
    const double radius = 20;
    QPainterPath card;
    card.addRoundedRect(body, radius, radius);

    // A soft shadow lifts the card off light and dark panels alike.
    QPainterPath shadow;
    shadow.addRoundedRect(body.translated(0, 6), radius, radius);
    p.fillPath(shadow, rgba(20, 60, 50, 60));

    QLinearGradient tint(0, body.top(), 0, body.bottom());
    tint.setColorAt(0.0, rgba(236, 247, 242));
    tint.setColorAt(1.0, rgba(200, 226, 215));
    p.fillPath(card, tint);

    // Shapes cut to the card, not clipped: the SVG writer drops clipping.
    const auto cutToCard = [&card](const QRectF &rect) {
        QPainterPath band;
        band.addRect(rect);
        return card.intersected(band);
    };
    QLinearGradient head(0, body.top(), 0, body.top() + 46);
    head.setColorAt(0.0, rgba(52, 136, 122));
    head.setColorAt(1.0, rgba(30, 102, 91));
    p.fillPath(cutToCard(QRectF(body.left(), body.top(), body.width(), 46)), head);
    p.fillPath(cutToCard(QRectF(body.left(), body.top() + 46, body.width(), 4)), rgba(150, 200, 186));

    // The header's title, as strokes rather than letters: no font to differ.
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(255, 255, 255, 230));
    p.drawRoundedRect(QRectF(34, 67, 96, 12), 6, 6);

    drawChip(p, QRectF(34.5, 110.5, 46, 36));

    // The code cell with its characters, and the name rows below it.
    p.setPen(QPen(rgba(138, 176, 166), 3));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(96, 106, 128, 44), 6, 6);
    p.drawRoundedRect(QRectF(34, 162, 190, 28), 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(40, 56, 52));
    for (int i = 0; i < 6; ++i)
        p.drawRoundedRect(QRectF(106 + i * 18.5, 116, 12, 24), 2.5, 2.5);
    p.setBrush(rgba(84, 104, 99));
    p.drawRoundedRect(QRectF(44, 171, 112, 10), 5, 5);

    p.setPen(QPen(rgba(70, 120, 108), 4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(card);
}

QImage paintIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.scale(size / 256.0, size / 256.0);
    drawIcon(p);
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

bool saveIconSvg(const QDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(256, 256));
    svg.setViewBox(QRectF(0, 0, 256, 256));
    svg.setTitle(QStringLiteral("Calcolo del codice fiscale"));
    svg.setDescription(QStringLiteral("A tax-code card"));
    QPainter p;
    if (!p.begin(&svg)) {
        std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    drawIcon(p);
    p.end();
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool save(const QImage &img, const QDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    if (!img.save(path, "PNG")) {
        std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // No display is needed; offscreen also keeps output independent of the desktop.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources");
    QDir dir(outDir);
    if (!dir.exists() && !QDir().mkpath(outDir)) {
        std::fprintf(stderr, "make_pictures: cannot create %s\n", qPrintable(outDir));
        return 1;
    }

    bool ok = save(paintBackground().convertToFormat(QImage::Format_RGB888), dir, QStringLiteral("background.png"));
    ok = save(paintCard(), dir, QStringLiteral("card.png")) && ok;

    const QString iconFolder = dir.filePath(QStringLiteral("icons"));
    if (!QDir().mkpath(iconFolder)) {
        std::fprintf(stderr, "make_pictures: cannot create %s\n", qPrintable(iconFolder));
        return 1;
    }
    const QDir icons(iconFolder);
    for (const int size : {48, 64, 128, 256})
        ok = save(paintIcon(size), icons, QStringLiteral("icon-%1.png").arg(size)) && ok;
    ok = saveIconSvg(icons, QStringLiteral("icon.svg")) && ok;
    return ok ? 0 : 1;
}
