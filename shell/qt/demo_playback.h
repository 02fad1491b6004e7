#pragma once
// The demo player on the windows: the demo commands 17820-17838 (each
// enabled when demo.qv7 holds its key), the user's documents and preferences
// set aside and given back, the script's events played to our own widgets
// one after the other with their delays, and real input dropped meanwhile
// except Esc, P, Pause and Return, which steer the player.

#include <memory>
#include <string>

class CMainFrame;

// Registers the demo commands and the message command 3889 of the main frame.
void RegisterDemoCommands(CMainFrame& frame);

// Starts the demo of the key (a running one is stopped first, without
// restoring); false when it could not start (the reason was reported).
bool StartDemo(int key);
// Ends the playback and closes what the demo opened; with restore the user's
// documents and preferences come back.
void StopDemo(bool restore);
// Asks the running demo to stop in order.
void InterruptDemo();
// The message of the script's op 12 (command 3889).
void ShowDemoMessage();
// The demo file the commands read; the program folder's demo.qv7 unless a
// test names another.
std::string& DemoFilePath();
