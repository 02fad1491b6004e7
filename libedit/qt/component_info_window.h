#pragma once
// The Info window (126): a modeless window beside the component editor that
// shows what defines the selected part, and follows the selection until it is
// closed. One at most.

class QWidget;
struct InfoText;

// Opens the window when it is not open, and shows the text.
void ShowComponentInfo(QWidget* parent, const InfoText& info);
bool ComponentInfoOpen();
void CloseComponentInfo();
