#pragma once
// The daily bonus: when the title offers it, and the streak of days it pays for.

// Whether the title offers the bonus now; an offer is recorded at once (the day's bool
// "DailyBonusPopup_%d" and the local date as yyyymmdd in "DailyBonusOfferDate"), so it is made once a
// calendar day. Never on a day whose number is the install day's ("InstallDate"). A clock set back
// offers nothing until the recorded date has passed. A save from before the offer date existed is
// decided once by today's day flag, and today's date is recorded whether it offered or not.
bool takeDailyBonusOffer();

// Counts today into the streak and returns it: one more than the stored count when today's day of
// the month is the stored one plus 1, else 1 (so the 31st then the 1st starts again). Stores the count
// ("CurrentDayCount") and today's day ("DailyBonusDate").
int countDailyBonusDay();

// The seven-day page the streak `days` shows, the box it lights (0 to 6), and a box's day number and
// coins (10 per day number).
int dailyBonusPage(int days);
int dailyBonusTodaysBox(int days);
int dailyBonusDayOfBox(int days, int box);
int dailyBonusCoins(int day);
