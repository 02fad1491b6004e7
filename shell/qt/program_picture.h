#pragma once
// The program's own picture: the About box shows it, and it is the icon of
// the main window and of every window and dialog the program opens.

#include <QIcon>
#include <QPixmap>

// The picture at 32 by 32 pixels.
QPixmap ProgramPicture();
// The picture as the program's window icon, for every window made after.
void SetProgramIcon();
