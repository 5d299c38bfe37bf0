#pragma once
// TEMPORARY SEAM: the bridge to the Java host (`demoClass`) and the analytics facade are being written
// elsewhere. This stand-in keeps their names and their stored-key behaviour (the reward video stores its
// key under "TempItem"; a reward shows as that bool key turning true) and records every call, so popups
// and their tests run today. When the bridge lands the popups drop the `pending::` prefix.
#include <string>
#include <vector>

namespace pending {

class demoClass {
 public:
  static void showVideoAd(const std::string& key);
  // The stored bool of `key` (false when absent): true once the host paid the video.
  static bool isItemUnlock(const std::string& key);
  static void ShowFullScreenAd();
  static void Show_Banner();
  static void Hide_Banner();
  static void TamoPromotion_ShowHomeScreenPopup(bool show);
  static void TamoPromotion_HideMoreButton();
  // The analytics facade's screen name.
  static void sendScreen(const std::string& name);

  // Every call in order, as "name" or "name:argument" (for tests); clearCalls empties the list.
  static const std::vector<std::string>& calls();
  static void clearCalls();
};

}  // namespace pending
