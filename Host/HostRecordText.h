#pragma once
// Fills the byte record of a host lookup with a text at the record's name offset: all other bytes
// zero, the text cut so that the record still ends with a zero.
#include <algorithm>
#include <cstdint>
#include <string_view>

template <class TRecord>
void PutRecordName(TRecord& record, std::string_view name)
{
    std::fill_n(record.bytes, TRecord::kSize, std::uint8_t{0});
    if (TRecord::kNameOffset >= TRecord::kSize)
        return;
    const std::size_t n = std::min(name.size(), TRecord::kSize - TRecord::kNameOffset - 1);
    std::copy_n(name.begin(), n, record.bytes + TRecord::kNameOffset);
}
