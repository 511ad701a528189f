/*
 * Paints the program icon on a transparent 32 x 32 pixmap with antialiasing, first a pale sheet
 * with five ruled lines and then a green arrow. The arrow is drawn last, so it overlaps the
 * sheet's left edge.
 */
#include "desktop/shell/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tbdm::desktop {

namespace {

void DrawSheet(QPainter& painter)
{
    painter.setPen(QPen(QColor(40, 60, 100), 1));
    painter.setBrush(QColor(250, 250, 245));
    // The half-pixel offsets put the 1-pixel outline on pixel centres, so it stays sharp under
    // antialiasing.
    painter.drawRect(QRectF(9.5, 2.5, 20, 27));
    painter.setPen(QPen(QColor(70, 110, 170), 2));
    for (int row = 0; row < 5; ++row) {
        const qreal y = 8 + row * 4.5;
        // Even rows end at x 26 and odd rows at 23, so the ruled lines alternate in length.
        painter.drawLine(QPointF(13, y), QPointF(row % 2 == 0 ? 26 : 23, y));
    }
}

void DrawArrow(QPainter& painter)
{
    // A closed seven-point outline: a shaft from x 1 to 9 with its head pointing right to x 17.
    QPainterPath arrow;
    arrow.moveTo(1, 13);
    arrow.lineTo(9, 13);
    arrow.lineTo(9, 8);
    arrow.lineTo(17, 17);
    arrow.lineTo(9, 26);
    arrow.lineTo(9, 21);
    arrow.lineTo(1, 21);
    arrow.closeSubpath();
    painter.setPen(QPen(QColor(20, 90, 30), 1));
    painter.setBrush(QColor(60, 170, 70));
    painter.drawPath(arrow);
}

} // namespace

QIcon ProgramIcon()
{
    QPixmap image(32, 32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawSheet(painter);
    DrawArrow(painter);
    painter.end();
    return QIcon(image);
}

} // namespace tbdm::desktop
