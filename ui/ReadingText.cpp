#include "ReadingText.h"

#include "Messages.h"

#include <QCoreApplication>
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
        return QCoreApplication::translate("ReadingText", "Valido");
    case reading::Verdict::Note:
        return QCoreApplication::translate("ReadingText", "Valido, con note");
    case reading::Verdict::Invalid:
        break;
    }
    return QCoreApplication::translate("ReadingText", "Non valido");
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
        html += u"<li>"_s + fromUtf8(reading::messages::Text(finding)).toHtmlEscaped() + u"</li>"_s;
    return html + u"</ul>"_s;
}

QString matchFieldName(std::string_view field)
{
    if (field == "surname")
        return QCoreApplication::translate("ReadingText", "Cognome");
    if (field == "name")
        return QCoreApplication::translate("ReadingText", "Nome");
    if (field == "date")
        return QCoreApplication::translate("ReadingText", "Data di nascita");
    if (field == "sex")
        return QCoreApplication::translate("ReadingText", "Sesso");
    if (field == "place")
        return QCoreApplication::translate("ReadingText", "Luogo di nascita");
    return fromUtf8(field);
}

QString fieldStateText(reading::FieldState state)
{
    switch (state) {
    case reading::FieldState::Matched:
        return QCoreApplication::translate("ReadingText", "corrisponde");
    case reading::FieldState::Mismatched:
        return QCoreApplication::translate("ReadingText", "non corrisponde");
    case reading::FieldState::Unknown:
        break;
    }
    return QCoreApplication::translate("ReadingText", "non verificabile");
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
