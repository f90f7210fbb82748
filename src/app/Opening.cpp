/*
 * Builds the splash window in two steps: the constructor lays out a painted backdrop with four
 * centred captions over it, and Form_Load then scales the form and fills in the version.
 */
#include "app/Opening.h"

#include <QLinearGradient>
#include <QPainter>

#include "store/TextHelpers.h"

namespace vellumo {

namespace {
// A quiet backdrop of page lines behind the title.
QPixmap SplashPicture() {
    QPixmap picture(400, 240);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, 240);
    gradient.setColorAt(0, QColor(250, 248, 240));
    gradient.setColorAt(1, QColor(226, 232, 244));
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(QColor(200, 208, 224));
    // Rules fall at y = 30, 48 and so on to 228, twelve in all, the last just inside the frame's
    // bottom edge at 234.
    for (int y = 30; y < 240; y += 18) painter.drawLine(24, y, 376, y);
    painter.setPen(QPen(QColor(40, 70, 160), 3));
    painter.drawRect(6, 6, 388, 228);
    return picture;
}
}  // namespace

Opening::Opening(Program& program) : Form(program, "Opening") {
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFormSize(6000, 3600);
    setFixedBorder(true);
    // Added before the labels, since Qt stacks later siblings on top; added last, the picture
    // would cover them. Its 6000 by 3600 matches the 400 by 240 pixmap's proportions, 15 to 1 both
    // ways.
    Image1 = addControl<Image>("Image1", 0, 0, 6000, 3600);
    Image1->setPicture(SplashPicture());
    Image1->setStretch(true);
    Label1 = addControl<Label>("Label1", 600, 600, 4800, 900, 36);
    Label1->setCaption("VELLUMO");
    Label1->setStyleSheet("color: blue; font-weight: bold;");
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = addControl<Label>("Label2", 600, 1600, 4800, 420, 14);
    Label2->setCaption("The Bibliographic");
    Label2->setAlignment(Qt::AlignCenter);
    Label3 = addControl<Label>("Label3", 600, 2020, 4800, 420, 14);
    Label3->setCaption("Database for Windows");
    Label3->setAlignment(Qt::AlignCenter);
    VerText = addControl<Label>("VerText", 600, 2800, 4800, 300, 10);
    VerText->setAlignment(Qt::AlignCenter);
}

void Opening::Form_Load() {
    ScaleFormToDisplay();
    VerText->setCaption("Version " + NumberText(2.0));
}

}  // namespace vellumo
