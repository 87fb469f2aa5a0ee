#pragma once
// Numbers that window scripts pass to native functions are doubles of any value; converting one
// to an integer with a plain cast is undefined for NaN, the infinities and values out of range.
#include <climits>
#include <cmath>

// (script number) the number truncated toward zero; NaN gives 0, and values beyond the int range
// (the infinities included) give the nearest end of the range.
inline int ScriptNumberToInt(double dValue)
{
    if (std::isnan(dValue))
        return 0;
    if (dValue >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (dValue <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(dValue);
}
