/*
 * Points the component pointers of placed parts at live library entries. BuildNameMap lists the
 * loaded files as a set of entry addresses and a table of names, and both relink passes rebuild
 * these first, since entries may have come and gone. An entry is sought by its address, then
 * through the editor's record of moves, then by the recorded name. RecordNames must therefore run
 * before a relink, and DeleteRecordedNames after the last one.
 */
#include "libedit/component_relinker.h"

#include <algorithm>
#include <memory>

#include "circuit/attribute_kind.h"
#include "circuit/auto_macro_pins.h"
#include "circuit/circuit_object.h"
#include "circuit/component_file.h"
#include "circuit/part_attributes.h"
#include "circuit/shape.h"
#include "core/text_edits.h"
#include "libedit/component_editor.h"

namespace {

bool HoldsEntry(const CircuitObject& part) { return part.IsPart() && part.component != nullptr; }

}  // namespace

void AttachPartToEntry(CircuitObject& part, ComponentEntry* entry) {
  part.component = entry;
  part.boundsPending = 1;
  if (entry == nullptr || entry->shape != AutoMacroShape) {
    part.autoMacroPins.reset();
    return;
  }
  std::unique_ptr<AutoMacroPins> old = std::move(part.autoMacroPins);
  // With equal pin counts the old table goes back whole, so the placed box and pins stay as they
  // were and nothing is rebuilt.
  if (old && old->pins.size() == entry->pins.size()) {
    part.autoMacroPins = std::move(old);
    return;
  }
  BuildAutoMacroPins(part);
  if (!old) return;
  AutoMacroPins& fresh = *part.autoMacroPins;
  fresh.box = old->box;
  // With 4 old pins and 6 new ones, the first 4 take their old records and the last 2 stay as
  // built. The bounds are computed after this because the box and pins have just been replaced.
  std::size_t kept = std::min(old->pins.size(), fresh.pins.size());
  std::copy_n(old->pins.begin(), kept, fresh.pins.begin());
  ComputeAutoMacroBounds(fresh);
}

void ComponentEditorRelinker::RecordNames() {
  editor_.Host().VisitPlacedParts([](CircuitObject& part) {
    if (!HoldsEntry(part)) return;
    Attribute* attribute = FindPartAttribute(&part, kAttrCompTempName);
    // A repeated run finds the attribute already there and overwrites its value instead of adding
    // a second one.
    if (attribute == nullptr) {
      attribute = &NewPartAttributeDefault(part);
      SetAttributeKind(*attribute, kAttrCompTempName);
    }
    SetAttributeValue(*attribute, part.component->name.View());
    attribute->flags = kAttrTemporary;
  });
}

void ComponentEditorRelinker::BuildNameMap() {
  names_.clear();
  live_.clear();
  for (ComponentFile& file : ComponentFiles) {
    for (ComponentEntry& entry : file.entries) {
      live_.insert(&entry);
      // Entries of kShortKind are in live_ but not in names_, so a part can keep one by address
      // but cannot reach one by name.
      if (entry.kind != kShortKind) names_.try_emplace(CopyUpperCase(entry.name.View()), &entry);
    }
  }
}

ComponentEntry* ComponentEditorRelinker::ByRecordedName(const CircuitObject& part) const {
  auto found = names_.find(CopyUpperCase(GetPartAttribute(&part, kAttrCompTempName)));
  return found != names_.end() ? found->second : CurrentComponent;
}

// The pointers serve only as lookup keys and are not dereferenced, so the address of an entry that
// is gone can still be followed. The step limit also ends a circular chain: with 2 recorded moves,
// at most 3 addresses are tried.
ComponentEntry* ComponentEditorRelinker::Follow(const ComponentEntry* entry) const {
  // A chain of moves is at most as long as the number of moves made.
  for (std::size_t steps = 0; entry != nullptr && steps <= editor_.movedTo_.size(); ++steps) {
    if (live_.contains(entry)) return const_cast<ComponentEntry*>(entry);
    auto next = editor_.movedTo_.find(entry);
    entry = next != editor_.movedTo_.end() ? next->second : nullptr;
  }
  return nullptr;
}

void ComponentEditorRelinker::RelinkByIdentity() {
  BuildNameMap();
  editor_.Host().VisitPlacedParts([this](CircuitObject& part) {
    // Without the second test, a part on NotFoundComponent would go through the lookup and could
    // end up on CurrentComponent.
    if (!HoldsEntry(part) || part.component == &NotFoundComponent) return;
    ComponentEntry* entry = Follow(part.component);
    AttachPartToEntry(part, entry != nullptr ? entry : ByRecordedName(part));
  });
}

void ComponentEditorRelinker::RelinkByName() {
  BuildNameMap();
  editor_.Host().VisitPlacedParts([this](CircuitObject& part) {
    if (!HoldsEntry(part) || part.component == &NotFoundComponent) return;
    AttachPartToEntry(part, ByRecordedName(part));
  });
}

void ComponentEditorRelinker::DeleteRecordedNames() {
  editor_.Host().VisitPlacedParts([](CircuitObject& part) {
    if (part.IsPart()) DeleteTemporaryAttributes(part);
  });
}
