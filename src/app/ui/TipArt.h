// The pictures of the start-up tips and of the splash window, drawn by the
// program: the tip pictures show the button, key, menu or window part their
// tip speaks of (the dialog bars' own button pictures where there is one);
// the splash picture is a decorative pattern with the program's name.
#pragma once

#include <QPixmap>

// The picture of a tip by its id (179, 180, ...); a null pixmap for an id
// without one.
QPixmap DrawTipPicture(int pictureId);

// The splash picture, kSplashWidth x kSplashHeight; its lower left part is
// kept light for the two lines of text drawn over it.
constexpr int kSplashWidth = 600;
constexpr int kSplashHeight = 301;
QPixmap DrawSplashPicture();
