#pragma once
// The sample world's lines: tasks, NPCs, items, the player and the bag, written as
// "KIND key=value ..." (values with blanks in double quotes, texts in UTF-8). The tables are
// installed into the reference host when the world is complete (before the module starts).
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "HostTables.h"
#include "RowBuilder.h"

class CReferenceHost;

class CWorldBuilder
{
public:
    // Applies one world line; false with an error text for a line it cannot read.
    bool Apply(CReferenceHost& host, const std::string& strLine, std::string& strError);
    // Installs the tables built so far into the host.
    void Install(CReferenceHost& host);

    // The line kinds this builder reads (the first word of a line).
    static bool IsWorldLine(const std::string& strKind);

private:
    bool m_bUsed = false;  // a world line was read: the tables replace the host's
    std::deque<CTaskConfigBuilder> m_Tasks;
    std::shared_ptr<CHostTextTable> m_pTexts = std::make_shared<CHostTextTable>();
    std::shared_ptr<CHostTable> m_pNpcs = std::make_shared<CHostTable>(kNpcRowSize);
};
