#pragma once
#include <string>

// The atlas frame of the stock icon of `code` in the play area `CurrentPhase`. Codes without an icon
// show "P2_Thinking_Item_Stock_12.png": silently in the ticket hall, after the message box "Item Missing
// <code>" (title "Info") in the food court and the screening hall. The food court's stations 55 and 56
// have the empty name.
std::string getStockNameUsingType(int code);
