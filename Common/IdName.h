#pragma once
// An id with a name: the record of the module's static id tables.
#include <cstdint>
#include <string>

struct SIdName
{
    std::int32_t nId = 0;
    std::string strName;
};
