#pragma once
// A mouse click on a control that reacts to press and release (the arrow
// picture boxes), sent as the window system would.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace vellumo {

inline void ClickPicture(QWidget* box) {
    const QPointF at(4, 4);
    QMouseEvent press(QEvent::MouseButtonPress, at, box->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, box->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box, &release);
}

}  // namespace vellumo
