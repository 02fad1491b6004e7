#pragma once
// The prompts of the performance page: what each function finds, and what
// its second and third argument fields hold.

// The function's prompt; empty outside the table.
const char* PerformanceFunctionPrompt(int function);
// The prompt of argument field 1 or 2 (the fields after N); null where the
// function's field has none of its own.
const char* PerformanceArgumentPrompt(int function, int field);
