/*
 * Decides from the local date whether to offer the bonus, keeps the streak count, and maps that
 * count to pages, boxes and coins. The offer and the streak use separate stored dates, so taking
 * an offer does not count the day.
 */
#include "rules/DailyBonus.h"

#include <ctime>

#include "rules/SavedValues.h"
#include "services/TextFormat.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace {

constexpr const char* kOfferDateKey = "DailyBonusOfferDate";
constexpr int kDaysPerPage = 7;
constexpr int kCoinsPerDay = 10;

// 5 March 2024 becomes 20240305, so comparing two numbers compares the dates across months and
// years.
int dateNumber(const std::tm& t) { return (t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday; }

}  // namespace

bool takeDailyBonusOffer() {
  const std::tm now = engine::Clock::instance().localNow();
  const int today = dateNumber(now);
  const std::string dayKey = formatText("DailyBonusPopup_%d", now.tm_mday);
  const int offered = savedInt(kOfferDateKey);
  const bool installDay = savedInt("InstallDate") == now.tm_mday;
  if (offered == 0) {
    // Saves from before the offer date: today's day flag decides once.
    const bool offer = !savedBool(dayKey) && !installDay;
    if (offer) saveBool(dayKey, true);
    saveInt(kOfferDateKey, today);
    return offer;
  }
  if (today <= offered || installDay) return false;
  saveBool(dayKey, true);
  saveInt(kOfferDateKey, today);
  return true;
}

// Meant for one call a day: a second call finds a difference of 0 and restarts the streak at 1.
int countDailyBonusDay() {
  const int today = engine::Clock::instance().localNow().tm_mday;
  const int previous = savedInt("DailyBonusDate");
  engine::log("Previous :: %d current : %d", previous, today);
  int days = 1;
  if (today - previous == 1) days = savedInt("CurrentDayCount") + 1;
  // Reached when the stored count is negative, which would otherwise give a page or box below 0.
  if (days < 1) {
    engine::log("DailyBonus: stored day count %d is no streak; counting from 1", days - 1);
    days = 1;
  }
  saveInt("CurrentDayCount", days);
  saveInt("DailyBonusDate", today);
  return days;
}

// Days count from 1, hence the - 1. Day 9 gives page 1 and box 1, and dailyBonusDayOfBox turns
// these back into 7 + 1 + 1 = 9.
int dailyBonusPage(int days) { return (days - 1) / kDaysPerPage; }
int dailyBonusTodaysBox(int days) { return (days - 1) % kDaysPerPage; }
int dailyBonusDayOfBox(int days, int box) { return dailyBonusPage(days) * kDaysPerPage + box + 1; }
int dailyBonusCoins(int day) { return kCoinsPerDay * day; }
