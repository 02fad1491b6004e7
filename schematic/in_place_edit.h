#pragma once
// CInPlaceEdit: retyping an attribute's value where it stands on the
// schematic. An edit box is laid over the text in the text's font scaled to
// the zoom (the point size rounded up) and its colours, and grows as the user
// types; Enter, Escape or a click elsewhere ends it and stores the new value
// with the undo step "Text change". An unchanged text records nothing.

#include <string>
#include <string_view>

#include "core/font_record.h"
#include "core/rect.h"

class Attribute;
class CCirDraw;
class CircuitObject;

// The edit box of the window layer, in the view's client pixels.
class InPlaceEditWindow {
 public:
  virtual ~InPlaceEditWindow() = default;
  virtual void Create(const Rect& client, const FontSpec& font, int textSlot, int backgroundSlot,
                      const std::string& text) = 0;
  virtual bool Exists() const = 0;
  virtual std::string Text() const = 0;
  virtual void Destroy() = 0;
  virtual int ClientWidth() const = 0;
  // Moved with repaint and its background erased.
  virtual void Move(const Rect& client) = 0;
  // An Edit command (Cut, Copy, Paste, Clear, Select All) on the box's text;
  // Select All also scrolls the caret into view and gives the box the focus.
  virtual void EditCommand(int command) = 0;
  virtual bool HasSelectedText() const = 0;
};

// Keys of the edit.
inline constexpr int kEditKeyEnter = 13;
inline constexpr int kEditKeyEscape = 27;

class CInPlaceEdit {
 public:
  explicit CInPlaceEdit(InPlaceEditWindow& window) : window_(window) {}

  void Start(CCirDraw& view, CircuitObject& part, Attribute& attribute);
  // The box for a text: the attribute's place measured in its own font, in
  // the active pane's client pixels, widened for the edit's font and kept
  // inside the view.
  Rect GetEditRect(std::string_view text) const;
  // Commits when an edit runs.
  void Finish();
  // Focus loss, Enter and Escape.
  void Commit();
  // After the edit control handled a key: Enter and Escape commit (key
  // down only); other keys but the navigation keys 35-40 widen the box to
  // the text.
  void OnKeyDown(int key);
  void OnKeyUp(int key);
  // The Edit commands while the edit runs; a longer text widens the box.
  void EditCommand(int command);
  bool HasSelectedText() const { return active_ && window_.Exists() && window_.HasSelectedText(); }

  bool Active() const { return active_; }
  const FontSpec& EditFont() const { return font_; }
  int TextSlot() const { return textSlot_; }
  int BackgroundSlot() const { return backgroundSlot_; }

 private:
  void Remeasure(int key);

  InPlaceEditWindow& window_;
  CCirDraw* view_ = nullptr;
  CircuitObject* part_ = nullptr;
  Attribute* attribute_ = nullptr;
  bool active_ = false;
  int textSlot_ = 0;
  int backgroundSlot_ = 0;
  FontSpec font_;
};

// A value typed into an attribute as the attribute dialog stores it: model
// names cleaned, GATE one upper-case letter ("A" when not A-Z).
std::string StoredAttributeValue(const Attribute& attribute, std::string_view typed);
