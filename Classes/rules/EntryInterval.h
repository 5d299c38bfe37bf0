#pragma once

// Seconds between two customer arrivals in the current level of `CurrentPhase`. Food court: 17, 15, 13,
// 11 s for levels up to 4, 5 to 14, 15 to 19, from 20. Screening hall (and any other phase): 18, 17,
// 16, 15, 14 s for levels up to 4, 5 to 9, 10 to 14, 15 to 19, from 20. Ticket hall: the time limit
// `LevelTotalSeconds` divided (whole seconds) by `LevelTotalCustomer`, shortened by 20, 15, 5, 7 or
// 10 per cent for the same level bands; 0 with no customers.
float getCustomerEntryInterval();

// The same with the ticket hall's time limit shared among `customers` instead of `LevelTotalCustomer`.
float customerEntryIntervalFor(int customers);
