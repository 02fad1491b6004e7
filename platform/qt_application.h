#pragma once

#include <QApplication>
#include <memory>

// Starts Qt's application object for the windows. Qt's start-up takes the C
// library's locale from the environment, but numbers are written and read with
// '.' whatever the user's locale, so LC_NUMERIC is set back to "C" afterwards.
std::unique_ptr<QApplication> StartQtApplication(int& argc, char** argv);
