/*
 * Draws its pictures with QPainter at run time and keeps them in Image controls on a form that
 * serves only as their holder. The constructor lays the controls out in two rows, the busy frames
 * and the book above and the arrows below, and fills each one as it is created. PictureStore is
 * the way in: it returns the loaded form or loads it, so the drawing is done once per load.
 */
#include "forms/FrmIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <string>

#include "forms/ArrowPictures.h"
#include "forms/FormLoading.h"

namespace vellumo {

namespace {

constexpr int kIconSize = 32;

QPixmap BlankIcon() {
    QPixmap picture(kIconSize, kIconSize);
    // A new QPixmap has undefined contents, so it is cleared before anything is painted on it.
    picture.fill(Qt::transparent);
    return picture;
}

// A closed book: the program's own icon.
QPixmap BookPicture() {
    QPixmap picture = BlankIcon();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 40, 110), 1.5));
    p.setBrush(QColor(245, 242, 230));
    // The pages come first because the cover overlaps them, leaving a strip visible at the right
    // and bottom.
    p.drawRect(QRectF(8.5, 4.5, 19, 24));  // pages
    p.setBrush(QColor(40, 70, 160));
    p.drawRect(QRectF(5.5, 3.5, 19, 24));  // cover
    p.setPen(QPen(QColor(235, 225, 170), 1.5));
    p.drawLine(QPointF(10, 10), QPointF(20, 10));
    p.drawLine(QPointF(10, 14), QPointF(20, 14));
    return picture;
}

// An hourglass whose sand runs down over the frames, turned a little each
// frame so that every frame differs.
QPixmap BusyPicture(int frame) {
    QPixmap picture = BlankIcon();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // With the origin at (16, 16) the glass can be given symmetrically about 0 and turns about its
    // own middle.
    p.translate(kIconSize / 2.0, kIconSize / 2.0);
    // Eight steps of 45 degrees make a full turn, so frame 7 at 315 degrees leads back into frame
    // 0.
    p.rotate(frame * 45.0);

    QPainterPath glass;
    glass.moveTo(-9, -12);
    glass.lineTo(9, -12);
    glass.lineTo(1.5, 0);
    glass.lineTo(9, 12);
    glass.lineTo(-9, 12);
    glass.lineTo(-1.5, 0);
    glass.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(QColor(225, 235, 250));
    p.drawPath(glass);

    // Sand: the top half empties as the bottom half fills.
    const double running = frame / double(FrmIcon::kBusyFrames - 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 150, 40));
    // As running goes from 0 to 1, top sinks from -11 to -1 and the half width narrows with the
    // glass from 8 to about 1.
    const double top = -11 + 10 * running;
    const double topHalfWidth = 8 * (1 - (top + 11) / 11.5);
    QPainterPath upper;
    upper.moveTo(-topHalfWidth, top);
    upper.lineTo(topHalfWidth, top);
    upper.lineTo(0, -0.5);
    upper.closeSubpath();
    // The last frame leaves this out, since the triangle has not quite shrunk to nothing by then.
    if (running < 1) p.drawPath(upper);
    // y grows downwards, so the sand rises as level falls from 11 to 1. At running 0 the heap has
    // no height and is not drawn.
    const double level = 11 - 10 * running;
    const double levelHalfWidth = 8 * (level / 11.5);
    QPainterPath lower;
    lower.moveTo(-8, 11);
    lower.lineTo(8, 11);
    lower.lineTo(levelHalfWidth, level);
    lower.lineTo(-levelHalfWidth, level);
    lower.closeSubpath();
    if (running > 0) p.drawPath(lower);

    p.setPen(QPen(QColor(60, 60, 60), 2.5));
    p.drawLine(QPointF(-11, -12.5), QPointF(11, -12.5));
    p.drawLine(QPointF(-11, 12.5), QPointF(11, 12.5));
    return picture;
}

}  // namespace

FrmIcon::FrmIcon(Program& program) : Form(program, "FrmIcon") {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // In twips, 32 * 15 gives 480 for each picture.
    constexpr int kPictureTwips = kIconSize * 15;
    setFormSize(kPictureTwips * (kBusyFrames + 1), kPictureTwips * 2);
    for (int i = 0; i < kBusyFrames; ++i) {
        const std::string name = "IconPicture(" + std::to_string(i) + ")";
        IconPicture[i] =
            addControl<Image>(name.c_str(), i * kPictureTwips, 0, kPictureTwips, kPictureTwips);
        IconPicture[i]->setPicture(BusyPicture(i));
    }
    FinalImage = addControl<Image>("FinalImage", kBusyFrames * kPictureTwips, 0, kPictureTwips,
                                   kPictureTwips);
    FinalImage->setPicture(BookPicture());

    struct Arrow {
        // A reference to the member pointer, so that assigning through the table sets the form's
        // own field.
        Image*& image;
        const char* name;
        ArrowDirection direction;
        ArrowState state;
    };
    const Arrow arrows[] = {
        {LeftArrowNormal, "LeftArrowNormal", ArrowDirection::Left, ArrowState::Normal},
        {RightArrowNormal, "RightArrowNormal", ArrowDirection::Right, ArrowState::Normal},
        {LeftPressPic, "LeftPressPic", ArrowDirection::Left, ArrowState::Pressed},
        {RightPressPic, "RightPressPic", ArrowDirection::Right, ArrowState::Pressed},
        {LeftFocusPic, "LeftFocusPic", ArrowDirection::Left, ArrowState::Focus},
        {RightFocusPic, "RightFocusPic", ArrowDirection::Right, ArrowState::Focus},
    };
    int left = 0;
    for (const Arrow& a : arrows) {
        a.image = addControl<Image>(a.name, left, kPictureTwips, kArrowPictureSize * 15,
                                    kArrowPictureSize * 15);
        a.image->setPicture(DrawArrowPicture(a.direction, a.state));
        left += kArrowPictureSize * 15;
    }
}

FrmIcon& PictureStore(Program& program) {
    // The lookup by name comes first; LoadForm would try a cast on the loaded forms one after
    // another.
    if (auto* loaded = dynamic_cast<FrmIcon*>(LoadedForm(program, "FrmIcon"))) return *loaded;
    return LoadForm<FrmIcon>(program);
}

}  // namespace vellumo
