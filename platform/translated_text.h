#pragma once

#include <QCoreApplication>
#include <QString>

#include "core/window_text.h"

// The shown form of a window text that a table holds (marked with
// QT_TRANSLATE_NOOP(kWindowTextContext, ...)): its translation when one is
// loaded, else the text itself.
inline QString WindowText(const char* text) { return QCoreApplication::translate(kWindowTextContext, text); }
