#pragma once
#include <QIcon>

// The program's icon, drawn at build time: icons/hicolor/ beside the program
// in the build tree, share/icons/hicolor/ of the installation prefix when
// installed (the program lives in lib/vondrellex/ there). Empty when neither
// is found.
QIcon ProgramIcon();
