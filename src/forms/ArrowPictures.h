#pragma once
// The arrow buttons of the record dialogs: small drawn pictures of a left and
// a right arrow in three states (normal, pressed, holding the focus), drawn
// once into the picture store FrmIcon, from which the dialogs show them.

#include <QPixmap>

namespace vellumo {

enum class ArrowDirection { Left, Right };
enum class ArrowState { Normal, Pressed, Focus };

// Width and height of every arrow picture, in pixels.
inline constexpr int kArrowPictureSize = 32;

// A new picture each call; the same direction and state always draw the same pixels.
QPixmap DrawArrowPicture(ArrowDirection direction, ArrowState state);

}  // namespace vellumo
