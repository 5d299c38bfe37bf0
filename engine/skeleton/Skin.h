#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/RegionAttachment.h"

namespace engine {

// A named set of attachments, each keyed by slot and attachment name. Attachments keep their
// address for the skin's life.
class Skin {
 public:
  explicit Skin(std::string name) : _name(std::move(name)) {}

  const std::string& getName() const { return _name; }
  // Adds or replaces the attachment `attachment.name` of slot `slot` (an index, >= 0).
  RegionAttachment& setAttachment(int slot, RegionAttachment attachment);
  // Null when the skin has no attachment of that name for the slot.
  const RegionAttachment* getAttachment(int slot, std::string_view name) const;
  // Every attachment of slot `slot`, in the order they were added.
  std::vector<const RegionAttachment*> getAttachments(int slot) const;

 private:
  std::string _name;
  std::vector<std::vector<std::unique_ptr<RegionAttachment>>> _bySlot;
};

}  // namespace engine
