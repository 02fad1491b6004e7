#pragma once
// "Add Group" (208): the name of a new group; empty when cancelled.

#include <string>

class QWidget;

std::string AskGroupName(QWidget* parent);
