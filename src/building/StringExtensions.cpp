/*
 * Forms English ordinals by looking only at the last digits of the number's decimal text.
 */
#include "building/StringExtensions.h"

namespace Corvane::Maths {

std::string StringExtensions::DisplayWithSuffix(int number) {
    std::string text = std::to_string(number);
    auto endsWith = [&](const char* tail) {
        const std::string t(tail);
        return text.size() >= t.size() && text.compare(text.size() - t.size(), t.size(), t) == 0;
    };
    // Tested before the last digit, so 112 gives "112th" and not "112nd", while 122 falls through
    // to "122nd".
    if (endsWith("11") || endsWith("12") || endsWith("13")) return text + "th";
    switch (text.back()) {
        case '1':
            return text + "st";
        case '2':
            return text + "nd";
        case '3':
            return text + "rd";
        default:
            return text + "th";
    }
}

}  // namespace Corvane::Maths
