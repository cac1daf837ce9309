// The program's icon: a picture drawn by the program itself (desktop/
// zembrax.png, made by scripts/make-icon.sh), found beside an installed
// program or in the source tree of a program run where it was built.
#pragma once

#include <QIcon>

QIcon ZembraxAppIcon();
