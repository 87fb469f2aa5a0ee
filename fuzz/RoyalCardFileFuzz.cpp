// A libFuzzer target for the royal card file: each input is the file's bytes, put under the card
// file's path in the reference host's file module. The reader must take at most ten records; the
// royal cards' own end (read the file again, save the board) must then leave a file that reads back
// as ten records with the player's role first and every other record taken from the input.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "HostActorMgr.h"
#include "HostFileModule.h"
#include "Core/HostModules.h"
#include "Activities/RoyalCardFile.h"
#include "Activities/RoyalTask.h"
#include "TextConstants.h"
#include "Transcript.h"

namespace
{
// The player's role: the board is decided only while there is a player.
constexpr std::int64_t kPlayerRole = 7;

void Require(bool b)
{
    if (!b)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    static CTranscript s_Transcript;
    static CHostFileModule s_Files{s_Transcript};
    static CHostActorMgr s_Actors{s_Transcript};
    s_Actors.Player().SetRoleId(kPlayerRole);
    const char* pszPath = PLAIN_TEXT(txt::kRoyalCardFile);
    s_Files.SetFile(pszPath, std::vector<std::uint8_t>(pData, pData + nSize));

    std::vector<SRoyalCardRecord> input;
    royal_file::ReadCardFile(&s_Files, pszPath, input);
    Require(input.size() <= royal_file::kMaxRecords);

    g_pFileModule = &s_Files;
    g_pActorMgr = &s_Actors;
    {
        CRoyalTask royal;
        royal.OnEnterWorld();
    }
    g_pActorMgr = nullptr;
    g_pFileModule = nullptr;

    std::vector<SRoyalCardRecord> saved;
    Require(royal_file::ReadCardFile(&s_Files, pszPath, saved));
    Require(saved.size() == royal_file::kMaxRecords);
    Require(saved[0].nRoleId == kPlayerRole);
    for (std::size_t i = 1; i < saved.size(); ++i)
    {
        bool bFromInput = saved[i] == SRoyalCardRecord{};
        for (const SRoyalCardRecord& record : input)
            bFromInput = bFromInput || (record == saved[i] && record.nRoleId != kPlayerRole);
        Require(bFromInput);
    }
    Require(s_Files.OpenFileCount() == 0);
    s_Transcript.Clear();
    return 0;
}
