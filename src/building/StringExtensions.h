#pragma once

#include <string>

namespace Corvane::Maths {

struct StringExtensions {
    // "1st", "2nd", "3rd", "4th", "11th", "12th", "13th", "21st", "-1st" ...
    static std::string DisplayWithSuffix(int number);
};

}  // namespace Corvane::Maths
