#include "ReadingText.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

QDate toQDate(places::Date date)
{
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
        static_cast<int>(static_cast<unsigned>(date.day()))};
}

places::Date toPlacesDate(QDate date)
{
    return {std::chrono::year{date.year()}, std::chrono::month{static_cast<unsigned>(date.month())},
        std::chrono::day{static_cast<unsigned>(date.day())}};
}

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString verdictText(reading::Verdict verdict)
{
    switch (verdict) {
    case reading::Verdict::Valid:
        return u"Valido"_s;
    case reading::Verdict::Note:
        return u"Valido, con note"_s;
    case reading::Verdict::Invalid:
        break;
    }
    return u"Non valido"_s;
}

QColor verdictColor(reading::Verdict verdict)
{
    switch (verdict) {
    case reading::Verdict::Valid:
        return {0x1b, 0x7a, 0x2e};
    case reading::Verdict::Note:
        return {0xc7, 0x7c, 0x02};
    case reading::Verdict::Invalid:
        break;
    }
    return {0xb3, 0x1b, 0x1b};
}

QColor verdictTextColor(reading::Verdict verdict) { return verdictColor(verdict).darker(150); }

QString findingListHtml(const QString &title, const std::vector<reading::Finding> &findings)
{
    if (findings.empty())
        return {};
    QString html = u"<p style='margin:0'><b>"_s + title + u"</b></p><ul style='margin-top:0'>"_s;
    for (const reading::Finding &finding : findings)
        html += u"<li>"_s + fromUtf8(finding.message).toHtmlEscaped() + u"</li>"_s;
    return html + u"</ul>"_s;
}

QString matchFieldName(std::string_view field)
{
    if (field == "surname")
        return u"Cognome"_s;
    if (field == "name")
        return u"Nome"_s;
    if (field == "date")
        return u"Data di nascita"_s;
    if (field == "sex")
        return u"Sesso"_s;
    if (field == "place")
        return u"Luogo di nascita"_s;
    return fromUtf8(field);
}

QString fieldStateText(reading::FieldState state)
{
    switch (state) {
    case reading::FieldState::Matched:
        return u"corrisponde"_s;
    case reading::FieldState::Mismatched:
        return u"non corrisponde"_s;
    case reading::FieldState::Unknown:
        break;
    }
    return u"non verificabile"_s;
}

QPixmap verdictPixmap(reading::Verdict verdict, int side, qreal devicePixelRatio)
{
    QPixmap pixmap(QSize(side, side) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = side;
    const QColor colour = verdictColor(verdict);
    QPen mark(Qt::white, s / 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (verdict) {
    case reading::Verdict::Valid:
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QRectF(0.5, 0.5, s - 1, s - 1));
        painter.setPen(mark);
        painter.drawPolyline(QPolygonF({{s * 0.27, s * 0.52}, {s * 0.44, s * 0.69}, {s * 0.74, s * 0.33}}));
        break;
    case reading::Verdict::Note: {
        QPainterPath triangle;
        triangle.moveTo(s / 2, s * 0.04);
        triangle.lineTo(s * 0.98, s * 0.92);
        triangle.lineTo(s * 0.02, s * 0.92);
        triangle.closeSubpath();
        painter.setPen(QPen(colour.darker(130), s / 16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(colour);
        painter.drawPath(triangle);
        mark.setColor(Qt::black);
        painter.setPen(mark);
        painter.drawLine(QPointF(s / 2, s * 0.34), QPointF(s / 2, s * 0.6));
        painter.drawPoint(QPointF(s / 2, s * 0.76));
        break;
    }
    case reading::Verdict::Invalid:
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), s / 6, s / 6);
        painter.setPen(mark);
        painter.drawLine(QPointF(s * 0.3, s * 0.3), QPointF(s * 0.7, s * 0.7));
        painter.drawLine(QPointF(s * 0.7, s * 0.3), QPointF(s * 0.3, s * 0.7));
        break;
    }
    return pixmap;
}
