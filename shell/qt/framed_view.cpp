/*
 * Ties a view to its document window, the window list and the command router. StartView prepares
 * the type, modes and commands; AttachFrame enters the list and watches the document's title, and
 * DetachFrame undoes both. Calls that need the window do nothing while frame_ is null.
 */
#include "shell/qt/framed_view.h"

#include "core/file_names.h"
#include "platform/widget_placement.h"
#include "shell/document_kinds.h"
#include "shell/file_document.h"
#include "shell/tool_bar_sets.h"
#include "shell/qt/document_frame.h"
#include "shell/qt/main_frame.h"
#include "shell/window_list.h"

namespace {

constexpr int kUndoCommand = 57643;
constexpr int kRedoCommand = 57644;
constexpr int kSaveCommand = 57603;
constexpr int kSaveAsCommand = 57604;
constexpr int kRevertCommand = 12506;

}  // namespace

// A window that closes or is destroyed has detached its view already, and then this returns at
// once.
FramedView::~FramedView() { DetachFrame(); }

std::string FramedView::Title() const {
  FileDocument* document = const_cast<FramedView*>(this)->Document();
  return document ? GetFileNameAndExt(document->Title()) : std::string();
}

void FramedView::AttachFrame(CMDIFrame* frame) {
  frame_ = frame;
  flags |= kViewListed;
  WindowList::Get().Insert(this);
  // The callback holds this view, so DetachFrame has to clear it before the view goes.
  if (FileDocument* document = Document()) document->WatchTitle([this] { RetitleFrame(); });
}

void FramedView::DetachFrame() {
  // The window's close, its destructor and the view's destructor all come here; only the first
  // call after an attach does the work.
  if (frame_ == nullptr) return;
  if (FileDocument* document = Document()) document->WatchTitle(nullptr);
  frame_ = nullptr;
  WindowList::Get().Remove(this);
  // The router points at this view's own table. It is cleared only if it is still this one, so
  // that another view's commands stay in force.
  if (Commands().ViewCommands() == &commands_) Commands().SetViewCommands(nullptr);
  if (FirstEmptyCircuit == this) FirstEmptyCircuit = nullptr;
}

// The Windows menu reads the frames' titles each time it opens.
void FramedView::RetitleFrame() {
  if (frame_ == nullptr) return;
  frame_->UpdateTitle();
  if (MainFrame() != nullptr && MainFrame()->ActiveFrame() == frame_) MainFrame()->SetMainTitleText();
}

void FramedView::CloseFrame() {
  if (frame_ != nullptr) frame_->CloseWithoutQuestion();
}

void FramedView::ShowFrame() {
  if (frame_ != nullptr) frame_->show();
}

void FramedView::HideFrame() {
  if (frame_ != nullptr) frame_->hide();
}

WindowPlacement FramedView::FramePlacement() const {
  return frame_ != nullptr ? PlacementOf(*frame_) : WindowPlacement{};
}

void FramedView::InvalidateView(bool) {
  // update() queues a paint for later, whereas repaint() in RedrawFrame paints at once.
  if (widget != nullptr) widget->update();
}

void FramedView::RedrawFrame() {
  if (frame_ != nullptr) frame_->repaint();
}

void FramedView::ModeChanged() {
  if (MainFrame() != nullptr && MainFrame()->ActiveView() == this) MainFrame()->UpdateModePane();
}

// The type comes first because LoadModeList looks up the button set by it. The document must exist
// by now too, since RegisterViewCommands decides here whether to add the save commands.
void FramedView::StartView(int type) {
  SetType(type);
  LoadModeList();
  SetMode(kModeSelect);
  RegisterViewCommands();
}

void FramedView::LoadModeList() {
  modeList.clear();
  const DefaultButtonSet* set = GetDefaultButtonSet(Type());
  if (set == nullptr) return;
  for (const ToolBarButton& button : set->entries) {
    // The set may also hold buttons that are not modes; only commands from kModeSelect to
    // kLastModeCommand, both included, enter the list, in the order of the bar.
    if (button.command >= kModeSelect && button.command <= kLastModeCommand) modeList.push_back(button.command);
  }
}

void FramedView::RegisterViewCommands() {
  commands_.Register(
      kUndoCommand, [this](int) { return CurrentUndoStep() != nullptr; }, [this](int) { Undo(); });
  commands_.Register(
      kRedoCommand, [this](int) { return RedoStep() != nullptr; }, [this](int) { Redo(); });
  // One entry serves the whole range of modes; its last function marks the command that equals the
  // current mode.
  commands_.Register(
      kModeSelect, kLastModeCommand, [this](int id) { return IsModeEnabled(id); }, [this](int id) { OnModeCommand(id); },
      [this](int id) { return Mode() == id; });
  commands_.Register(kToggleSelectMode, AlwaysEnabled, [this](int id) { OnModeCommand(id); });
  // The save handlers use Document() without a test and rely on this return.
  if (Document() == nullptr) return;
  const auto saveAllowed = [this](int) { return SaveAllowed(); };
  commands_.Register(kSaveCommand, saveAllowed, [this](int) { Document()->Save(); });
  commands_.Register(kSaveAsCommand, saveAllowed, [this](int) { Document()->SaveAs(); });
  commands_.Register(
      kRevertCommand, [this](int) { return RevertAllowed(); }, [this](int) { RevertDocument(); });
}
