#pragma once
// The objects a message can be about or be owned by. Core only passes pointers
// to them along; the circuit, window and shell layers define them and answer
// questions about them through MessageContext.

class CircuitObject;  // a part of a circuit
class GridText;       // a text line of a circuit, read as a statement
class CDraw;          // a document view
class CMDIFrame;      // a document frame
class CWnd;           // any window object
struct WindowHandleTag;
using WindowHandle = WindowHandleTag*;  // a platform window handle, opaque here

// The window that owns a message dialog.
struct MessageParent {
  enum class Kind : unsigned char { kNone, kWindow, kHandle, kView, kFrame };
  Kind kind = Kind::kNone;
  const void* window = nullptr;

  bool IsNone() const { return kind == Kind::kNone || window == nullptr; }
};
