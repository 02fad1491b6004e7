#pragma once
// "Sort" (127): what the component editor's Sort orders and how; the
// settings are kept between uses. False when cancelled.

class QWidget;
struct ComponentSortSettings;

bool AskSortSettings(QWidget* parent, ComponentSortSettings& settings);
