// real_name_check.h: the local form check of resident identity numbers (18-character and 15-digit)
#pragma once
#include <string_view>

namespace game {

// The 18-character form: leading digits, region prefix, yyyyMMdd birth date and check character.
bool CheckIDCard18(std::string_view idNumber);
// The older 15-digit form: region prefix and yyMMdd birth date (read as 19yy).
bool CheckIDCard15(std::string_view id);
// What the real-name panel accepts: either form. The check is not chosen by length.
bool CheckIDCard(std::string_view id);

}  // namespace game
