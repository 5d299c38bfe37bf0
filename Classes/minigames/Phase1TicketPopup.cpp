/*
 * Shows a ticket with a wanted genre beside a machine with four shuffled genre buttons, and prints
 * when the matching button is tapped. `init` draws `targetGenre`, an index into both `genres` and
 * `genreIcons`, and marks the matching button by setting that index as its tag. `getRightButton`
 * and `onTouchesBegan` recognise the answer by this tag, so neither depends on the shuffled order.
 * A right tap runs the print as a sequence on `paper`: the paper grows, the printer's face
 * changes, the completion plays, the clock stops and the report follows.
 */
#include "minigames/Phase1TicketPopup.h"

#include "services/CreateLabel.h"
#include "services/Sounds.h"
#include "services/VisualEffects.h"
#include "engine/platform/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"
#include "minigames/MiniGameCodes.h"
#include "services/NodeBuilders.h"

namespace {

constexpr const char* kBackFrame = "P1_Ticket_back.png";
constexpr const char* kPrinterBodyFrame = "P1_TicketPopup_Printer_4.png";
constexpr const char* kPrinterMiddleFrame = "P1_TicketPopup_Printer_3.png";
constexpr const char* kPrinterFaceFrame = "P1_TicketPopup_Printer_2.png";
constexpr const char* kPrinterDoneFrame = "P1_TicketPopup_Printer_1.png";
constexpr const char* kPaperFrame = "P1_TicketPopup_Printer_5.png";
constexpr const char* kHintBoxFrame = "P1_Ticket_hint-box.png";
constexpr const char* kTicketFrame = "P1_Ticket_ticket.png";
constexpr const char* kMachineFrame = "P1_Ticket_machine.png";
constexpr const char* kButtonFrame = "P1_TicketBook_ButtonOff_1.png";
constexpr const char* kRightSound = "common put_give.mp3";

const engine::Vec2 kBackAt{397.0f, 368.0f};
const engine::Vec2 kPrinterAt{263.0f, 374.0f};
const engine::Vec2 kPaperAt{263.0f, 416.0f};
const engine::Vec2 kHintBoxAt{250.0f, 191.0f};
const engine::Vec2 kTicketAt{248.0f, 183.0f};
constexpr float kTicketRotation = 13.0f;
const engine::Vec2 kTicketMovieAt{92.0f, 80.0f};
const engine::Vec2 kTicketWordAt{97.0f, 46.0f};
const engine::Vec2 kTicketGenreAt{94.0f, 66.0f};
const engine::Vec2 kTicketNumberAt{98.0f, 32.0f};
const engine::Vec2 kTicketIconAt{39.0f, 39.0f};
constexpr float kTicketIconScale = 0.55f;
const engine::Vec2 kMachineAt{488.0f, 363.0f};
constexpr std::array<float, 4> kButtonY{274.0f, 204.0f, 130.0f, 54.0f};
constexpr float kButtonX = 141.0f;
constexpr std::array<float, 4> kButtonTextY{296.0f, 221.0f, 147.0f, 69.0f};
constexpr float kButtonGenreX = 114.0f;
constexpr float kButtonTitleX = 189.0f;
constexpr std::array<float, 4> kButtonIconY{269.0f, 194.0f, 147.0f, 69.0f};
// The last two icons and every number sit this much lower than their listed points.
constexpr float kLowered = 27.0f;
constexpr float kButtonIconX = 108.0f;
constexpr float kButtonIconScale = 0.5f;
constexpr float kTicketTextSize = 10.0f;
constexpr float kTicketGenreSize = 12.0f;
constexpr float kButtonTextSize = 17.0f;
constexpr float kButtonNumberSize = 25.0f;
// All but invisible: the pressed button's background vanishes while its texts and icon stay.
constexpr std::uint8_t kPressedButtonOpacity = 1;
const engine::Color4B kBlack{0, 0, 0, 255};
const engine::Color4B kTicketRed{138, 0, 6, 255};
const engine::Color4B kButtonBlue{0, 80, 143, 255};
const engine::Color4B kWhite{255, 255, 255, 255};

}  // namespace

// Searches by tag because the shuffle decides which place holds the answer; null when no button
// carries the wanted tag.
engine::Sprite* Phase1TicketPopup::getRightButton() const {
  for (engine::Sprite* button : buttons)
    if (button && button->getTag() == targetGenre) return button;
  return nullptr;
}

bool Phase1TicketPopup::init() {
  genres = {"Comedy", "Action", "Thriller", "Adventure"};
  // Entry k belongs to `genres[k]`, and the file numbers do not follow the index: "Comedy" has
  // icon 3. Reorder both lists together.
  genreIcons = {"P1_TicketSelection_Icon_3.png", "P1_TicketSelection_Icon_1.png", "P1_TicketSelection_Icon_2.png",
                "P1_TicketSelection_Icon_4.png"};
  if (!initFrame("Phase1TicketPopup", P1_RESULT_TICKET_PRINT, kStyle)) return false;

  addFrameSprite(frameLayer, kBackFrame, kBackAt);
  addFrameSprite(frameLayer, kPrinterBodyFrame, kPrinterAt);
  addFrameSprite(frameLayer, kPrinterMiddleFrame, kPrinterAt);
  printerFace = addFrameSprite(frameLayer, kPrinterFaceFrame, kPrinterAt);
  paper = addFrameSprite(frameLayer, kPaperFrame, kPaperAt);
  // With the anchor at the bottom middle, the lower edge stays at y 416 and the paper grows
  // upward; a centred anchor would make it spread both ways.
  paper->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
  // Zero height keeps the paper out of sight until the print scales it to 1.
  paper->setScaleY(0.0f);
  addFrameSprite(frameLayer, kHintBoxFrame, kHintBoxAt);

  engine::Sprite* ticket = addFrameSprite(frameLayer, kTicketFrame, kTicketAt);
  ticket->setRotation(kTicketRotation);
  // The ticket is turned by 13 degrees and its texts by -13 within it, so they read level.
  addMiniGameText(ticket, "Movie", kTicketTextSize, kTicketMovieAt, kBlack, -kTicketRotation);
  addMiniGameText(ticket, "Ticket", kTicketTextSize, kTicketWordAt, kBlack, -kTicketRotation);
  // Drawn before the ticket and the buttons are filled, since both read it. The mask yields 0 to
  // 3, matching the four genres.
  targetGenre = static_cast<int>(engine::Random::instance().next32() & 3u);
  const auto target = static_cast<std::size_t>(targetGenre);
  wantedGenre = addMiniGameText(ticket, genres[target], kTicketGenreSize, kTicketGenreAt, kTicketRed, -kTicketRotation);
  addMiniGameText(ticket, "2", kTicketGenreSize, kTicketNumberAt, kTicketRed, -kTicketRotation);
  wantedIcon = addFrameSprite(ticket, genreIcons[target], kTicketIconAt);
  // Unlike the texts, the icon turns the same way as the ticket, 26 degrees in all.
  wantedIcon->setRotation(kTicketRotation);
  wantedIcon->setScale(kTicketIconScale);

  engine::Sprite* machine = addFrameSprite(frameLayer, kMachineFrame, kMachineAt);
  // Only this copy is shuffled: `genres` must keep its order, because `targetGenre` and
  // `genreIcons` rely on its indices.
  std::vector<std::string> order = genres;
  engine::Mt19937 twister(engine::Random::instance().randomDeviceSeed());
  engine::shuffle(order, twister);
  for (std::size_t k = 0; k < buttons.size(); ++k) {
    // Texts and icons are added to the machine and not to the button, so fading a pressed button
    // leaves them visible.
    buttons[k] = addFrameSprite(machine, kButtonFrame, engine::Vec2(kButtonX, kButtonY[k]));
    buttons[k]->setOpacity(255);
    buttonGenres[k] = addMiniGameText(machine, order[k], kButtonTextSize, engine::Vec2(kButtonGenreX, kButtonTextY[k]), kButtonBlue);
    addMiniGameText(machine, "Ticket", kButtonTextSize, engine::Vec2(kButtonTitleX, kButtonTextY[k]), kButtonBlue);
    // Turns the shuffled name back into its index in `genres`: "Thriller" stops at 2 and so takes
    // `genreIcons[2]`. The `genre + 1` bound keeps the index valid by ending on the last entry at
    // the latest.
    std::size_t genre = 0;
    while (genre + 1 < genres.size() && genres[genre] != order[k]) ++genre;
    // The icons end up at 269, 194, 147 - 27 = 120 and 69 - 27 = 42. These are also the heights of
    // the "2" in each row, for example 296 - 27 = 269.
    const float iconY = kButtonIconY[k] - (k >= 2 ? kLowered : 0.0f);
    buttonIcons[k] = addFrameSprite(machine, genreIcons[genre], engine::Vec2(kButtonIconX, iconY));
    buttonIcons[k]->setScale(kButtonIconScale);
    addMiniGameText(machine, "2", kButtonNumberSize, engine::Vec2(kButtonTitleX, kButtonTextY[k] - kLowered), kWhite);
    // With target 2 and the order Action, Thriller, Comedy, Adventure, button 1 gets tag 2.
    if (static_cast<int>(genre) == targetGenre) buttons[k]->setTag(targetGenre);
  }

  // Needs the finished loop, since the tag that `getRightButton` looks for is set there.
  finishFrame(getRightButton());
  return true;
}

bool Phase1TicketPopup::onTouchesBegan(engine::Touch* touch, engine::Event*) {
  const engine::Vec2 world = convertTouch(touch);
  for (engine::Sprite* button : buttons) {
    if (!button || !isTapped(button, world, false)) continue;
    if (button->getTag() != targetGenre) {
      // A wrong button leaves the clock running and the tag unchanged, so the player can try
      // again.
      Wrong_Tap(button, kWrongShakes);
      continue;
    }
    stopHand();
    PlayareaTapSound();
    TapEffect(button);
    button->setOpacity(kPressedButtonOpacity);
    playSFX(kRightSound);
    // The stars keep falling while the ticket prints; a timeout in that time still ends the game.
    paper->runAction(engine::Sequence::create(
        engine::EaseBounceOut::create(engine::ScaleTo::create(kPrintSeconds, 1.0f)), engine::CallFunc::create([this] {
          // Runs once the paper has reached full height, so the printer's face changes only after
          // the print.
          printerFace->setSpriteFrame(kPrinterDoneFrame);
          playCompletion();
          // From here the timeout can no longer run, so the wait of 0.7 s ends in the report at
          // the end of this sequence.
          stopClock();
        }),
        engine::DelayTime::create(kCompletionToReport), engine::CallFunc::create([this] { DoneActivity(); })));
  }
  // Claimed until the mini-game is gone.
  return true;
}
