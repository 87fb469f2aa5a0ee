#pragma once
// The transcript: an ordered record of everything the module did to the host, one line an action.
// Tests assert on it and the demo prints it. Texts the module handed over stay in their GBK bytes;
// Utf8Text() converts them for printing.
#include <string>
#include <string_view>
#include <vector>

#include "HostSystem.h"

class CTranscript
{
public:
    void Add(std::string strLine) { m_Lines.push_back(std::move(strLine)); }
    void Clear() { m_Lines.clear(); }
    const std::vector<std::string>& Lines() const { return m_Lines; }
    // Lines that start with the prefix, in order.
    std::vector<std::string> LinesStartingWith(std::string_view prefix) const;
    // Index of the first line containing the text at or after nFrom, or -1.
    int Find(std::string_view text, std::size_t nFrom = 0) const;
    bool Contains(std::string_view text) const { return Find(text) >= 0; }
    // Every line, each ended by a line feed, converted from GBK to UTF-8.
    std::string Utf8Text() const;

private:
    std::vector<std::string> m_Lines;
};

// The GBK conversions of the system (GbkToUtf8, Utf8ToGbk).
using host_system::GbkToUtf8;
using host_system::Utf8ToGbk;
