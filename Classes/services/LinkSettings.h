#pragma once
// The pages the game opens in the browser (through engine::Device::openURL). Settings of the build like
// the bridge's (services/BridgeSettings.h): a build for a store passes its own with -D. The defaults are
// the reserved example domain, so a development build never sends a player to somebody's page.

#ifndef RH_STORE_PAGE_LINK
#define RH_STORE_PAGE_LINK "https://reelhaven.example/store"
#endif
#ifndef RH_DEVELOPER_PAGE_LINK
#define RH_DEVELOPER_PAGE_LINK "https://reelhaven.example/developer"
#endif
#ifndef RH_PRIVACY_POLICY_LINK
#define RH_PRIVACY_POLICY_LINK "https://reelhaven.example/privacy"
#endif
#ifndef RH_TERMS_OF_USE_LINK
#define RH_TERMS_OF_USE_LINK "https://reelhaven.example/terms"
#endif
#ifndef RH_SOCIAL_PAGE_LINK_1
#define RH_SOCIAL_PAGE_LINK_1 "https://reelhaven.example/social/1"
#endif
#ifndef RH_SOCIAL_PAGE_LINK_2
#define RH_SOCIAL_PAGE_LINK_2 "https://reelhaven.example/social/2"
#endif
#ifndef RH_SOCIAL_PAGE_LINK_3
#define RH_SOCIAL_PAGE_LINK_3 "https://reelhaven.example/social/3"
#endif
#ifndef RH_SOCIAL_PAGE_LINK_4
#define RH_SOCIAL_PAGE_LINK_4 "https://reelhaven.example/social/4"
#endif
#ifndef RH_CHAT_GROUP_INVITE_LINK
#define RH_CHAT_GROUP_INVITE_LINK "https://reelhaven.example/chat"
#endif

#include <array>

namespace link_settings {

inline constexpr const char* storePageLink = RH_STORE_PAGE_LINK;
inline constexpr const char* developerPageLink = RH_DEVELOPER_PAGE_LINK;
inline constexpr const char* privacyPolicyLink = RH_PRIVACY_POLICY_LINK;
inline constexpr const char* termsOfUseLink = RH_TERMS_OF_USE_LINK;
inline constexpr std::array<const char*, 4> socialPageLinks = {RH_SOCIAL_PAGE_LINK_1, RH_SOCIAL_PAGE_LINK_2,
                                                               RH_SOCIAL_PAGE_LINK_3, RH_SOCIAL_PAGE_LINK_4};
inline constexpr const char* chatGroupInviteLink = RH_CHAT_GROUP_INVITE_LINK;

}  // namespace link_settings
