/*
 * Bridge calls become strings in one process-wide list, which calls() exposes by reference and
 * clearCalls() empties. The video call also writes saved values, and isItemUnlock reads them back
 * without leaving an entry.
 */
#include "pending/PendingBridge.h"

#include "SavedValues.h"

namespace pending {
namespace {
std::vector<std::string>& recorded() {
  // Built on first use, so a call made during another file's static initialisation still finds a
  // constructed list.
  static std::vector<std::string> list;
  return list;
}
void note(const std::string& call) { recorded().push_back(call); }
}  // namespace

void demoClass::showVideoAd(const std::string& key) {
  // Only the key's name is stored; the bool that isItemUnlock reads is not set here.
  saveString("TempItem", key);
  note("showVideoAd:" + key);
}
bool demoClass::isItemUnlock(const std::string& key) { return savedBool(key); }
void demoClass::ShowFullScreenAd() { note("ShowFullScreenAd"); }
void demoClass::Show_Banner() { note("Show_Banner"); }
void demoClass::Hide_Banner() { note("Hide_Banner"); }
void demoClass::TamoPromotion_ShowHomeScreenPopup(bool show) {
  note(std::string("TamoPromotion_ShowHomeScreenPopup:") + (show ? "1" : "0"));
}
void demoClass::TamoPromotion_HideMoreButton() { note("TamoPromotion_HideMoreButton"); }
void demoClass::sendScreen(const std::string& name) { note("sendScreen:" + name); }
const std::vector<std::string>& demoClass::calls() { return recorded(); }
void demoClass::clearCalls() { recorded().clear(); }

}  // namespace pending
