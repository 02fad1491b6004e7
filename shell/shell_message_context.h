#pragma once
// What the message reporter asks of the application: whether a batch runs
// with its log open (messages then go to the log), the circuit a batch message
// belongs to, the names, scopes and files of the parts and statements a message
// is about, and the usage counter of the message box's help button.

#include <string>
#include <string_view>

class ScopeTable;

void InstallShellMessageContext();

// The circuit the batch is running; batch log messages name it.
void SetBatchCircuitName(std::string_view path);

// The scope table of the circuit in analysis (null when none): a message about
// a part of a subcircuit names it "X1.R1" and gives the file the part was read
// from.
void SetMessageScopes(const ScopeTable* scopes);
