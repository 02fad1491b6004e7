#pragma once
// What the message reporter asks of the application: whether a batch runs
// with its log open (messages then go to the log), the circuit a batch message
// belongs to, and the usage counter of the message box's help button.

#include <string>
#include <string_view>

void InstallShellMessageContext();

// The circuit the batch is running; batch log messages name it.
void SetBatchCircuitName(std::string_view path);
