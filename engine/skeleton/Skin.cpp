/*
 * Keeps a skin's attachments in one list per slot index and finds them by a linear scan over
 * names.
 */
#include "engine/skeleton/Skin.h"

namespace engine {

RegionAttachment& Skin::setAttachment(int slot, RegionAttachment attachment) {
  const auto index = static_cast<std::size_t>(slot < 0 ? 0 : slot);
  if (_bySlot.size() <= index) _bySlot.resize(index + 1);
  for (auto& existing : _bySlot[index]) {
    // Overwriting the object in place keeps its address, so pointers handed out earlier see the
    // new attachment.
    if (existing->name == attachment.name) {
      *existing = std::move(attachment);
      return *existing;
    }
  }
  // Each attachment has its own heap allocation, so growing either vector moves only the owning
  // pointers.
  _bySlot[index].push_back(std::make_unique<RegionAttachment>(std::move(attachment)));
  return *_bySlot[index].back();
}

const RegionAttachment* Skin::getAttachment(int slot, std::string_view name) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= _bySlot.size()) return nullptr;
  for (const auto& attachment : _bySlot[static_cast<std::size_t>(slot)]) {
    if (attachment->name == name) return attachment.get();
  }
  return nullptr;
}

std::vector<const RegionAttachment*> Skin::getAttachments(int slot) const {
  std::vector<const RegionAttachment*> out;
  if (slot < 0 || static_cast<std::size_t>(slot) >= _bySlot.size()) return out;
  for (const auto& attachment : _bySlot[static_cast<std::size_t>(slot)]) out.push_back(attachment.get());
  return out;
}

}  // namespace engine
