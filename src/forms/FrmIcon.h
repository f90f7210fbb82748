#pragma once
// The picture store: a window that is never shown and only holds the
// pictures other windows use (the busy icon's frames, the normal window icon,
// the arrow buttons of the record dialogs).

#include "forms/Form.h"

namespace vellumo {

class FrmIcon : public Form {
    Q_OBJECT
public:
    static constexpr int kBusyFrames = 8;

    explicit FrmIcon(Program& program);

    Image* IconPicture[kBusyFrames] = {};  // the busy icon, frame by frame
    Image* FinalImage = nullptr;           // the normal window icon
    // The arrow buttons of the record dialogs, in their three states.
    Image* LeftArrowNormal = nullptr;
    Image* RightArrowNormal = nullptr;
    Image* LeftPressPic = nullptr;
    Image* RightPressPic = nullptr;
    Image* LeftFocusPic = nullptr;
    Image* RightFocusPic = nullptr;
};

// The loaded picture store, loading it when it is not.
FrmIcon& PictureStore(Program& program);

}  // namespace vellumo
