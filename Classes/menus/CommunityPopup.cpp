/*
 * Builds a popup of four social buttons and a back button, slides it in, and answers its taps. The
 * shared PopupProtocol owns the panel, the dimmer, the listeners and the sliding, while this class
 * supplies the contents and the tap handling. init places everything with the panel above the
 * screen, and ShowPopup must follow to bring it in. A tap reaches onTouchesBegan through the
 * protocol's listener and either opens a link or starts HidePopup, which passes control back to
 * the settings popup.
 */
#include "menus/CommunityPopup.h"

#include <cstdio>
#include <utility>

#include "engine/platform/Device.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "menus/SettingPopup.h"
#include "popups/PopupNodes.h"
#include "rules/GameGlobals.h"
#include "services/CreateLabel.h"
#include "services/LinkSettings.h"
#include "services/Sounds.h"
#include "services/VisualEffects.h"

namespace {
using engine::Color4B;
using engine::Size;
using engine::Vec2;
constexpr const char* kFont = "ARLRDBD.ttf";
constexpr Color4B kTitleColour(0, 62, 60, 255);
constexpr Color4B kHeadlineColour(134, 11, 39, 255);
constexpr Color4B kTextColour(85, 50, 12, 255);
constexpr std::uint8_t kDimmerOpacity = 200;
// These ids are compared with LanguageID, which init passes to nameFrame, so they have to follow
// the same numbering.
constexpr int kDutch = 3;
constexpr int kKorean = 6;
constexpr int kChinese = 7;

// Which languages write a button's name in their own script or word; the others show its "_0" frame.
bool namedInLanguage(int button, int language) {
  const bool asian = language == kKorean || language == kChinese;
  switch (button) {
    case 1:
      // Button 1 has a frame of its own for each language, so it never falls back to "_0".
      return true;
    case 3:
      return asian || language == kDutch;
    default:
      return asian;
  }
}
}  // namespace

CommunityPopup* CommunityPopup::create() { return engine::create<CommunityPopup>(); }

// Button 3 in language 3 gives "CommunityPopupText_3_3.png", while button 0 in language 3 gives
// "CommunityPopupText_0_0.png". The buffer of 48 holds even two numbers of 11 characters, which
// need 47 with the closing null.
std::string CommunityPopup::nameFrame(int button, int language) {
  char name[48];
  std::snprintf(name, sizeof name, "CommunityPopupText_%d_%d.png", button,
                namedInLanguage(button, language) ? language : 0);
  return name;
}

bool CommunityPopup::init() {
  if (!Layer::init()) return false;
  setName("CommunityPopup");
  _protocol.build(this, "CommunityPopup", PopupLook{Vec2(0, PopupProtocol::aboveScreen())});
  engine::Layer* panel = _protocol.panel();
  engine::Sprite* board = addFrameSprite(panel, "PopupBg.png", Vec2(553, 350));
  engine::Sprite* bar = addFrameSprite(panel, "PopupTitleBg.png", Vec2(577, 503));
  _title = CreateLabel(bar, "Community", "alpha_echo.ttf", 50, Vec2(126, 63), Size(190, 40), kTitleColour);
  // The close plate mirrored: a back button on the left.
  _closeButton = addFrameSprite(panel, "PopupCloseBg.png", Vec2(227, 449));
  _closeButton->setFlippedX(true);
  addFrameSprite(_closeButton, "PopupBack.png", Vec2(44, 40));
  // The black outlines of sizes -1 and 0 draw nothing, so none is set.
  _headline = CreateLabel(board, "JOIN THE PARTY!", kFont, 45, pointOnLayoutBoard(board, Vec2(292, 319)), Size(484, 40),
                          kHeadlineColour);
  _text = CreateLabel(board, "Be first to know about updates, special events, and more!", kFont, 23,
                      pointOnLayoutBoard(board, Vec2(300, 275)), Size(400, 100), kTextColour);
  _text->enableBold();
  _text->setLineSpacing(-5.0f);
  _caption =
      CreateLabel(board, "CONNETCT", kFont, 20, pointOnLayoutBoard(board, Vec2(305, 227)), Size(307, 226), kTextColour);
  _caption->enableBold();
  _caption->setLineSpacing(-5.0f);
  _divider = addFrameSprite(panel, "CommunityConnectLine.png", Vec2(553, 318));
  // The buttons stand 130 apart from x = 354, so at 354, 484, 614 and 744. Their index also picks
  // the icon, the name frame and the link, so the order must agree in all of them.
  for (int i = 0; i < kSocialButtons; ++i) {
    engine::Sprite* button =
        addFrameSprite(panel, "CommunityButtonBg.png", Vec2(354.0f + 130.0f * static_cast<float>(i), 237));
    addFrameSprite(button, "CommunitySocial_" + std::to_string(i) + ".png", Vec2(56, 63));
    engine::Sprite* plate = addFrameSprite(button, "CommunitySocial_TextBg.png", Vec2(59, 20));
    engine::Sprite* name = addFrameSprite(plate, nameFrame(i, LanguageID), centreOf(plate));
    name->setName("name");
    _socialButtons[static_cast<std::size_t>(i)] = button;
  }
  _protocol.installListeners([this](const Vec2& point) { onTouchesBegan(point); });
  return true;
}

// The items appear one after another, 0.1 s apart: the texts and the line from 1.0 to 1.4, the
// buttons from 1.5 to 1.8, and the back button last at 1.9.
void CommunityPopup::ShowPopup() {
  PopupEntry entry;
  entry.dimmerOpacity = kDimmerOpacity;
  _protocol.show(entry);
  const std::pair<engine::Node*, float> items[] = {
      {_title, 1.0f}, {_headline, 1.1f}, {_text, 1.2f}, {_caption, 1.3f}, {_divider, 1.4f}};
  for (const auto& [node, delay] : items) PopupItemEffect(node, delay, true);
  for (int i = 0; i < kSocialButtons; ++i) {
    PopupItemEffect(_socialButtons[static_cast<std::size_t>(i)], 1.5f + 0.1f * static_cast<float>(i), true);
  }
  PopupItemEffect(_closeButton, 1.9f, true);
}

void CommunityPopup::HidePopup() {
  _protocol.hideAndRemove(Vec2(0, PopupProtocol::aboveScreen()), [this] { SettingPopup::reshowParentOf(this); });
}

void CommunityPopup::EnabledKeyBack() { _protocol.enableBackKey(); }

// Ignores its parameter and reads the world point from the protocol, since the hit tests work in
// world space. While the protocol is deaf, a tap is taken but has no effect.
bool CommunityPopup::onTouchesBegan(const Vec2&) {
  if (_protocol.isDeaf()) return true;
  const Vec2 world = _protocol.lastTouchWorld();
  for (int i = 0; i < kSocialButtons; ++i) {
    engine::Sprite* button = _socialButtons[static_cast<std::size_t>(i)];
    // A button that is still running an action, such as its entrance, does not open its page.
    if (isTapped(button, world) && button->getNumberOfRunningActions() == 0) {
      engine::Device::instance().openURL(link_settings::socialPageLinks[static_cast<std::size_t>(i)]);
      return true;
    }
  }
  if (isTapped(_closeButton, world)) {
    TapEffect(_closeButton);
    TapSubButtonSound();
    HidePopup();
  }
  return true;
}
