// Feeds arbitrary bytes to the property-list reader (XML and binary), then writes whatever it read in
// both forms and reads those back, so the writer meets every tree the reader can make. (Exact equality
// is not asked: NaN reals and strings holding NUL bytes cannot survive every form.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/platform/Log.h"
#include "engine/resources/PropertyList.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string whyNot;
  const auto root = engine::PropertyList::parse(std::span<const std::uint8_t>(data, size), &whyNot);
  if (!root) {
    if (whyNot.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  (void)engine::PropertyList::parse(engine::PropertyList::toXml(*root));
  // What the writer makes, the reader must read.
  if (!engine::PropertyList::parse(engine::PropertyList::toBinary(*root))) std::abort();
  return 0;
}
