#pragma once

// Marks a window text that a headless table holds (menu items, captions, list entries), so that Qt's lupdate
// collects it for a translation. The window that shows such a text passes it through
// QCoreApplication::translate("Quarvel", text); widget code calls tr() on its own texts.
// Headless code does not link Qt, so the marker is defined here as Qt defines it.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

// The translation context of the texts marked in headless tables.
inline constexpr const char* kWindowTextContext = "Quarvel";
