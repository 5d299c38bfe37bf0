/*
 * Shows four bookings as buttons on a phone and one of them as a ticket in a wallet, and waits for
 * the matching button to be tapped. One index links the lists: entry k of `genres`, `kShowTimes`,
 * `kBookingIcons` and `kButtonsAt` describes booking k, and `targetBooking` picks the entry shown
 * on the ticket. `init` draws that index before it fills the ticket, then hands the matching
 * button to `finishFrame` for the pointing hand. `onTouchesBegan` compares the tapped index with
 * it; a right tap stops the clock and thereby further input.
 */
#include "minigames/Phase1TicketBookPopup.h"

#include "services/CreateLabel.h"
#include "services/Sounds.h"
#include "services/TextFormat.h"
#include "services/VisualEffects.h"
#include "engine/platform/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "minigames/MiniGameCodes.h"
#include "services/NodeBuilders.h"

namespace {

constexpr const char* kBackFrame = "P1_Ticket_back.png";
constexpr const char* kPhoneFrame = "P1_TicketBook_phone.png";
constexpr const char* kShineFrame = "P1_TicketBook_shine.png";
constexpr const char* kButtonOffFrame = "P1_TicketBook_ButtonOff_%d.png";
constexpr const char* kButtonOnFrame = "P1_TicketBook_ButtonOn_%d.png";
constexpr const char* kWalletFrame = "P1_TicketBook_wallet.png";
constexpr const char* kBookedTicketFrame = "P1_TicketSelection_1.png";
constexpr const char* kRightSound = "common put_give.mp3";
// The order must match `genres` and `kBookingIcons`: booking 2 is "Thriller", "10:02AM" and colour
// icon 3. No value repeats within a list, so genre, time or icon alone identifies the button.
constexpr std::array<const char*, 4> kShowTimes{"02:02PM", "04:02PM", "10:02AM", "11:45AM"};
// The file numbers do not follow the index (booking 0 has icon 2, booking 1 has icon 1), so the
// names cannot be built from k.
constexpr std::array<const char*, 4> kBookingIcons{
    "P1_TicketSelection_Icon_Color_2.png", "P1_TicketSelection_Icon_Color_1.png", "P1_TicketSelection_Icon_Color_3.png",
    "P1_TicketSelection_Icon_Color_4.png"};

const engine::Vec2 kBackAt{397.0f, 368.0f};
const engine::Vec2 kPhoneAt{259.0f, 361.0f};
constexpr int kShineZ = 5;
// Each button sits 12 further right and 65 to 69 lower than the one before.
const std::array<engine::Vec2, 4> kButtonsAt{engine::Vec2{149, 306}, engine::Vec2{161, 238}, engine::Vec2{173, 173},
                                             engine::Vec2{185, 104}};
const engine::Vec2 kButtonTitleAt{64.0f, 57.0f};
const engine::Vec2 kButtonGenreAt{76.0f, 41.0f};
const engine::Vec2 kButtonTimeAt{75.0f, 23.0f};
const engine::Vec2 kButtonIconAt{161.0f, 45.0f};
const engine::Vec2 kWalletAt{500.0f, 329.0f};
const engine::Vec2 kBookedTicketAt{137.0f, 278.0f};
const engine::Vec2 kTicketTitleAt{167.0f, 147.0f};
const engine::Vec2 kTicketGenreAt{171.0f, 122.0f};
const engine::Vec2 kTicketTimeTitleAt{180.0f, 85.0f};
const engine::Vec2 kTicketTimeAt{180.0f, 61.0f};
const engine::Vec2 kTicketIconAt{64.0f, 68.0f};
constexpr float kTicketTextRotation = -13.0f;
constexpr float kButtonTitleSize = 15.0f;
constexpr float kButtonGenreSize = 22.0f;
constexpr float kButtonTimeSize = 18.0f;
constexpr float kTicketTitleSize = 13.0f;
constexpr float kTicketValueSize = 20.0f;
const engine::Color4B kButtonTitleColour{122, 36, 28, 255};
const engine::Color4B kRed{255, 0, 0, 255};
const engine::Color4B kBlack{0, 0, 0, 255};
const engine::Color4B kTicketValueColour{150, 5, 19, 255};

}  // namespace

// Two pictures alternate down the phone: buttons 0 to 3 give 1, 2, 1, 2.
int Phase1TicketBookPopup::buttonFrameNumber(int k) { return k % 2 == 0 ? 1 : 2; }

bool Phase1TicketBookPopup::init() {
  genres = {"Comedy", "Action", "Thriller", "Adventure"};
  if (!initFrame("Phase1TicketBookPopup", P1_RESULT_TICKET_BOOK, kStyle)) return false;

  addFrameSprite(frameLayer, kBackFrame, kBackAt);
  phone = addFrameSprite(frameLayer, kPhoneFrame, kPhoneAt);
  // Over the phone and its buttons.
  addFrameSprite(frameLayer, kShineFrame, kPhoneAt, kShineZ);

  // The mask yields 0 to 3, one value per button; changing kButtons means changing this draw too.
  targetBooking = static_cast<int>(engine::Random::instance().next32() & 3u);

  for (std::size_t k = 0; k < buttons.size(); ++k) {
    engine::Sprite* button =
        addFrameSprite(phone, formatText(kButtonOffFrame, buttonFrameNumber(static_cast<int>(k))), kButtonsAt[k]);
    addMiniGameText(button, "Movie", kButtonTitleSize, kButtonTitleAt, kButtonTitleColour);
    addMiniGameText(button, genres[k], kButtonGenreSize, kButtonGenreAt, kRed);
    addMiniGameText(button, kShowTimes[k], kButtonTimeSize, kButtonTimeAt, kRed);
    addFrameSprite(button, kBookingIcons[k], kButtonIconAt);
    buttons[k] = button;
  }
  for (std::size_t k = 0; k < buttons.size(); ++k) buttons[k]->setPosition(kButtonsAt[k]);

  const auto target = static_cast<std::size_t>(targetBooking);
  engine::Sprite* wallet = addFrameSprite(frameLayer, kWalletFrame, kWalletAt);
  // The ticket hangs on the wallet and its texts and icon on the ticket, so their points are in
  // the parent's space.
  engine::Sprite* ticket = addFrameSprite(wallet, kBookedTicketFrame, kBookedTicketAt);
  addMiniGameText(ticket, "Movie", kTicketTitleSize, kTicketTitleAt, kBlack, kTicketTextRotation);
  ticketGenre = addMiniGameText(ticket, genres[target], kTicketValueSize, kTicketGenreAt, kTicketValueColour, kTicketTextRotation);
  addMiniGameText(ticket, "Time", kTicketTitleSize, kTicketTimeTitleAt, kBlack, kTicketTextRotation);
  ticketTime = addMiniGameText(ticket, kShowTimes[target], kTicketValueSize, kTicketTimeAt, kTicketValueColour, kTicketTextRotation);
  ticketIcon = addFrameSprite(ticket, kBookingIcons[target], kTicketIconAt);

  finishFrame(buttons[target]);
  return true;
}

bool Phase1TicketBookPopup::onTouchesBegan(engine::Touch* touch, engine::Event*) {
  const engine::Vec2 world = convertTouch(touch);
  // False after the right tap or the timeout, so the game cannot be answered twice.
  if (!isClockRunning()) return false;
  for (std::size_t k = 0; k < buttons.size(); ++k) {
    engine::Sprite* button = buttons[k];
    if (!isTapped(button, world, false)) continue;
    if (static_cast<int>(k) != targetBooking) {
      Wrong_Tap(button, kWrongShakes);
      // The search goes on, so where two boxes overlap the right button under the same point still
      // counts.
      continue;
    }
    stopHand();
    PlayareaTapSound();
    TapEffect(button);
    // Must come before the closing delay, or the timeout could report first and stars could still
    // be lost.
    stopClock();
    playSFX(kRightSound);
    // The frame number stays the same, so button 3 changes from ButtonOff_2 to ButtonOn_2.
    button->setSpriteFrame(formatText(kButtonOnFrame, buttonFrameNumber(static_cast<int>(k))));
    // `true` puts the burst before the sound; the report follows 0.5 + 0.7 = 1.2 s after the tap.
    finishAfter(kCompletionDelay, true);
  }
  return true;
}
