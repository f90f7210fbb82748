/*
 * Draws the picture of an arrow button: a transparent square, the button face with two edge lines,
 * a ring when it has the focus, and the arrow on top. The order matters, as each step paints over
 * the ones before.
 */
#include "forms/ArrowPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace vellumo {

QPixmap DrawArrowPicture(ArrowDirection direction, ArrowState state) {
    constexpr double s = kArrowPictureSize;
    QPixmap picture(kArrowPictureSize, kArrowPictureSize);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    const bool pressed = state == ArrowState::Pressed;
    // The button face: raised when normal or focused, sunk when pressed.
    const QRectF face(1.5, 1.5, s - 3, s - 3);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(pressed ? QColor(170, 176, 190) : QColor(228, 232, 240));
    p.drawRoundedRect(face, 4, 4);
    p.setPen(QPen(pressed ? QColor(110, 110, 120) : QColor(255, 255, 255), 1.5));
    p.drawLine(QPointF(4, 3.5), QPointF(s - 4, 3.5));
    p.drawLine(QPointF(3.5, 4), QPointF(3.5, s - 4));

    if (state == ArrowState::Focus) {
        p.setPen(QPen(QColor(30, 90, 200), 2));
        // The face brush is still set; it would fill the ring and paint over the edge lines.
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(3, 3, s - 6, s - 6), 3, 3);
    }

    // The arrow, pushed down and right by a pixel while pressed.
    const double shift = pressed ? 1 : 0;
    const double mid = s / 2 + shift;
    // Left mirrors right: the tip is at 8 instead of s - 8, and the back at s - 9 instead of 9.
    const double tip = direction == ArrowDirection::Right ? s - 8 + shift : 8 + shift;
    const double back = direction == ArrowDirection::Right ? 9 + shift : s - 9 + shift;
    const double neck = direction == ArrowDirection::Right ? s / 2 + 1 + shift : s / 2 - 1 + shift;
    QPainterPath arrow;
    // The outline runs from the tip along the upper side to the back and returns below, with a
    // head 16 high and a shaft 7 high.
    arrow.moveTo(tip, mid);
    arrow.lineTo(neck, mid - 8);
    arrow.lineTo(neck, mid - 3.5);
    arrow.lineTo(back, mid - 3.5);
    arrow.lineTo(back, mid + 3.5);
    arrow.lineTo(neck, mid + 3.5);
    arrow.lineTo(neck, mid + 8);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(20, 40, 110), 1));
    p.setBrush(pressed ? QColor(20, 50, 140) : QColor(40, 80, 190));
    p.drawPath(arrow);
    return picture;
}

}  // namespace vellumo
