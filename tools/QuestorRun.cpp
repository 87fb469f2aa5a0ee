// questor-run: loads the task module into the reference host, plays a scenario file and prints the
// transcript of everything the module did.
//
// The scenario lines, world lines and reply kinds are the usage text below (questor-run --help).
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "HostSystem.h"
#include "ReferenceHost.h"
#include "TaskDialogRecords.h"
#include "ReplyCommand.h"
#include "WorldCommand.h"

namespace
{
// Plays a scenario one line at a time and prints the host's transcript once, at the end. main
// opens the file and hands each line to RunLine, which picks the action by the line's first word
// and passes the rest to the host or the world builder. World lines gather in one CWorldBuilder,
// and "load" installs it in the host before the module is loaded. main sets s_strScenarioDir
// before the first line is played, because relative world paths are resolved against it. Refused
// lines are reported on stderr and end the run, while script errors and call results go into the
// transcript and the run continues.
constexpr const char* kUsage = R"(usage: questor-run SCENARIO
       questor-run --help | -h

Loads the task module into the reference host, plays the scenario file and prints the transcript
of everything the module did.

Scenario lines (one command a line, '#' starts a comment):
  load                       load the library and create the module
  remove-module NAME         take a host module away before start-up
  start | stop | release     module events (2,1) and (2,4); IModule::Release
  pump                       deliver the queued posted events
  update MS [COUNT]          COUNT frames of MS whole milliseconds
  tick MS                    pin the millisecond tick
  server-time SECONDS        set the server clock (a 32-bit time value)
  event CAT ID [P1 P2 P3 P4] raise a host event
  server TYPE HEX...         a server message of that type with the payload bytes
  lua CODE                   run window-script code
  call NAME [NUMBERS...]     call a registered script function and print its results
  say TEXT                   a line of its own in the transcript
  mark NPC                   ask the module for an NPC's task mark (IQuestor::GetNpcTaskMark)
  npc-dialog NPC             ask the module to fill an NPC's dialog record and print its entries
  reply KIND KEY=VALUE...    a server message built from named fields (below)
  world PATH                 read a world file (world lines, below; a relative PATH is taken from
                             the scenario's folder); the tables go in at "load"

World lines (in a world file or in the scenario itself, before "load"); texts in UTF-8, values
with blanks in double quotes, several numbers joined by ':':
  task id= kind=1 name= dialog= target-tip= speech= submit-text= list-level= min-level= max-level=
       accept-npc= submit-npc= next= repeatable= may-give-up= prerequisites= choice-count=
       goal=INDEX:TYPE:KEY:KEY2:TARGET goal-name="INDEX:NAME" reward=INDEX:TYPE:ID:VALUE:CHOOSABLE
       accept-effect=/complete-effect=INDEX:DELAY:DURATION:EFFECT:MODE:TEMPLATE
       accept-actor=/complete-actor=DELAY:KIND:TEMPLATE:MAP:X:Y:DURATION:FLAG
  npc id= name= second=        item id= name=        player level= name=        bag free=
  dialog npc= chosen=ITEM (repeatable: the rewards the player picked in the NPC dialog)

Reply kinds and their keys; a key left out is 0 (or the default shown). Numbers are decimal or 0x
hex, LIST is numbers joined by commas, HEX is bytes of two hex digits each. Every kind takes p1=N,
the event's first parameter (0 unless said). Counts left out are the number of records given; a
count given is written as it is, also above what the module reads.
  Message 30 (task replies); every kind takes task=ID result=N flag=N (the reply head):
  reply accepted       sub= sub-text= state=1 goals=LIST limits=LIST goal-count= limit-count=
                       cycle-kind= bonus= cycle= kind-data=HEX body-task= (default: the head's task)
  reply completed | reply removed
  reply progress       sub-type=1 list=1 index= value=
  reply full-state     done=LIST (completed task ids) bitmap=HEX bitmap-length= reserved= practice=
                       border= counter=KIND:ID:VALUE... counter-count=
                       cycle-rec=TASK (opens a cycle record; cycle-kind= bonus= cycle= kind-data= after
                       it are its own) cycle-count=
                       state-rec=TASK (opens a state record; sub= sub-text= state= goals= limits=
                       goal-count= limit-count= after it are its own) state-count=
  reply cycle          cycle-kind= bonus= cycle= kind-data=HEX body-task=
  reply actor-tip      sub-type=2 tip= actor-low= actor-high=
  reply practice-state value=
  reply raw            type= body=HEX                      (any reply type)
  Other messages:
  reply npc-appear     handle= template= kind=5 x= y= size=123404        (message 16)
  reply border-tasks   code=27 value=48001 size=51 (p1 defaults to 1)   (message 32)
  reply royal-cards    result= op=1 prestige= vip=          (message 112, sub-type 18)
  reply value-list     result= op=1 entry=ID:VALUE:FLAG... count= list-flag=  (112, sub-type 9)
  reply activity-info  command=31 sub-command=1 entry=KEY:VALUE[:THIRD]... count=
                       numbers=N,N,N,N result= size=10253  (message 15)
)";

// Reads from wherever the stream stands to its end. Each blank-separated token is cut into pairs
// of digits, so "0A0B 0C" gives the bytes 10, 11, 12. A pair does not reach across a blank, and a
// single digit left at a token's end adds no byte. A pair that strtoul cannot read counts as 0.
std::vector<std::uint8_t> ParseHex(std::istringstream& in)
{
    std::vector<std::uint8_t> bytes;
    std::string strToken;
    while (in >> strToken)
    {
        for (std::size_t i = 0; i + 1 < strToken.size(); i += 2)
            bytes.push_back(static_cast<std::uint8_t>(std::strtoul(strToken.substr(i, 2).c_str(), nullptr, 16)));
    }
    return bytes;
}

// (text) true when the whole text is a decimal integer, which goes into nValue.
bool ParseWhole(const std::string& strText, long long& nValue)
{
    // strtoll would stop at once on the terminator of an empty text, which the test at the end
    // would take for a valid 0.
    if (strText.empty())
        return false;
    char* pEnd = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would make a good number fail.
    errno = 0;
    nValue = std::strtoll(strText.c_str(), &pEnd, 10);
    // The end pointer must have reached the terminator: "16" passes, while "16ms" stops at 'm' and
    // "1.5" at the dot. A number too large for long long leaves ERANGE in errno and is refused as
    // well.
    return errno == 0 && pEnd != nullptr && *pEnd == '\0';
}

// Works on a stream whose command word has already been read. Only leading spaces are dropped, so
// spacing inside the text and at its end survives.
std::string RestOfLine(std::istringstream& in)
{
    std::string strRest;
    std::getline(in, strRest);
    const std::size_t nFirst = strRest.find_first_not_of(' ');
    // A rest made only of spaces gives npos, and substr would throw on that position.
    return nFirst == std::string::npos ? std::string() : strRest.substr(nFirst);
}

// The folder of the scenario file being played, with its trailing slash ("" for the current one).
std::string s_strScenarioDir;

bool RunLine(CReferenceHost& host, CWorldBuilder& world, const std::string& strLine, int nLineNo);

// Reads a world file: its lines are world lines (and comments).
bool RunWorldFile(CReferenceHost& host, CWorldBuilder& world, const std::string& strFile, const std::string& strPath,
                  int nLineNo)
{
    // strFile is the resolved path and is used only to open the file. Messages and the transcript
    // show strPath as the scenario wrote it, so the transcript stays the same wherever the
    // scenario folder lies.
    std::ifstream file(strFile);
    if (!file)
    {
        std::cerr << "line " << nLineNo << ": cannot open world " << strPath << "\n";
        return false;
    }
    std::string strLine;
    int nWorldLine = 0;
    while (std::getline(file, strLine))
    {
        // Blank and comment lines are counted too, so the number in an error message matches the
        // line in the file.
        ++nWorldLine;
        std::istringstream in(strLine);
        std::string strKind;
        if (!(in >> strKind) || strKind[0] == '#')
            continue;
        std::string strError;
        // The kind is tested first, so for a line such as "load" Apply is not called and strError
        // stays empty, which selects the "not a world line" message. The first bad line ends the
        // file, but the lines before it have already been applied.
        if (!CWorldBuilder::IsWorldLine(strKind) || !world.Apply(host, strLine, strError))
        {
            std::cerr << strPath << ":" << nWorldLine << ": " << (strError.empty() ? "not a world line" : strError)
                      << "\n";
            return false;
        }
    }
    host.Transcript().Add("== world " + strPath);
    return true;
}

// Returns false only when the scenario must stop, and writes the reason to stderr before that.
// Number arguments start from a default because reading past the end of the line leaves a variable
// unchanged: "tick" alone pins the tick to 0.
bool RunLine(CReferenceHost& host, CWorldBuilder& world, const std::string& strLine, int nLineNo)
{
    std::istringstream in(strLine);
    std::string strCmd;
    if (!(in >> strCmd) || strCmd[0] == '#')
        return true;
    CTranscript& t = host.Transcript();
    // The builder gets the whole line again, not the stream, whose first word is already consumed.
    if (CWorldBuilder::IsWorldLine(strCmd))
    {
        std::string strError;
        if (!world.Apply(host, strLine, strError))
        {
            std::cerr << "line " << nLineNo << ": " << strError << "\n";
            return false;
        }
    }
    else if (strCmd == "world")
    {
        // A missing path stays empty and gets no folder prefix below, so the open fails instead of
        // naming the scenario's folder.
        std::string strPath;
        in >> strPath;
        // A relative path is taken from the scenario file's folder.
        const std::string strFile = !strPath.empty() && strPath[0] != '/' ? s_strScenarioDir + strPath : strPath;
        if (!RunWorldFile(host, world, strFile, strPath, nLineNo))
            return false;
    }
    else if (strCmd == "load")
    {
        // Installed before Load, so the tables are in the host by the time the library's code
        // runs.
        world.Install(host);
        if (!host.Load())
        {
            std::cerr << "line " << nLineNo << ": cannot load " << CReferenceHost::DefaultLibraryPath() << "\n";
            return false;
        }
        // This line can only follow the load, since it prints the module's id. For the events
        // below, the heading is added first, so that whatever the call records stands under it.
        t.Add("== module loaded, id " + std::to_string(host.QuestorId()));
    }
    else if (strCmd == "remove-module")
    {
        std::string strName;
        in >> strName;
        host.RemoveModule(strName);
        t.Add("== host module removed: " + strName);
    }
    else if (strCmd == "start")
    {
        t.Add("== start (2,1)");
        host.Start();
    }
    else if (strCmd == "stop")
    {
        t.Add("== stop (2,4)");
        host.Stop();
    }
    else if (strCmd == "release")
    {
        t.Add("== release");
        host.Release();
    }
    else if (strCmd == "pump")
    {
        t.Add("== pump");
        host.Pump();
    }
    else if (strCmd == "update")
    {
        // The framework's frame call takes whole milliseconds.
        std::string strMs;
        // With no second word the extraction leaves this default in place, so "update 16" runs one
        // frame.
        std::string strCount = "1";
        in >> strMs >> strCount;
        long long nMs = 0;
        long long nCount = 0;
        // The range is tested on the long long, before the cast to int could change the value. A
        // missing MS is an empty text and is refused by ParseWhole. A COUNT of 0 is valid and runs
        // no frame.
        if (!ParseWhole(strMs, nMs) || nMs < INT32_MIN || nMs > INT32_MAX || !ParseWhole(strCount, nCount) ||
            nCount < 0)
        {
            std::cerr << "line " << nLineNo << ": update takes whole milliseconds and a frame count\n";
            return false;
        }
        for (long long i = 0; i < nCount; ++i)
            host.Update(static_cast<int>(nMs));
    }
    else if (strCmd == "tick")
    {
        std::uint32_t dwTick = 0;
        in >> dwTick;
        CReferenceHost::SetTick(dwTick);
    }
    else if (strCmd == "server-time")
    {
        std::int32_t nTime = 0;
        in >> nTime;
        host.Time().SetServerTime(nTime);
    }
    else if (strCmd == "event")
    {
        // Category, id and the four parameters, in that order. Parameters left out stay 0: "event
        // 2 1" raises (2,1) with 0,0,0,0.
        long long v[6] = {};
        for (long long& x : v)
            in >> x;
        t.Add("== event (" + std::to_string(v[0]) + "," + std::to_string(v[1]) + ")");
        const int nResult = host.Raise(static_cast<int>(v[0]), static_cast<int>(v[1]), v[2], v[3], v[4], v[5]);
        t.Add("== result " + std::to_string(nResult));
    }
    else if (strCmd == "server")
    {
        int nType = 0;
        in >> nType;
        // Continues after the type, so "server 30" without further words sends an empty payload.
        const std::vector<std::uint8_t> payload = ParseHex(in);
        t.Add("== server message " + std::to_string(nType) + " length " + std::to_string(payload.size()));
        host.ServerMessage(nType, payload);
    }
    else if (strCmd == "reply")
    {
        std::vector<std::string> words;
        std::string strWord;
        while (in >> strWord)
            words.push_back(strWord);
        SScenarioReply reply;
        std::string strError;
        // The words are parsed in full before anything is logged or sent, so a refused reply
        // leaves no trace in the transcript. words[0] is the reply kind, as "reply" itself was
        // read earlier.
        if (!ParseReplyCommand(words, reply, strError))
        {
            std::cerr << "line " << nLineNo << ": " << strError << "\n";
            return false;
        }
        t.Add("== reply " + words[0] + ": server message " + std::to_string(reply.nType) + " length " +
              std::to_string(reply.bytes.size()));
        host.ServerMessage(reply.nType, reply.bytes, reply.p1);
    }
    else if (strCmd == "lua")
    {
        // A script error is part of what the scenario shows: it becomes a transcript line and the
        // following lines are still played.
        const std::string strError = host.UI().RunScript(RestOfLine(in));
        if (!strError.empty())
            t.Add("== lua error: " + strError);
    }
    else if (strCmd == "call")
    {
        std::string strName;
        in >> strName;
        std::vector<double> args;
        double d = 0.0;
        // Stops at the first word that is not a number; the words after it are not passed on.
        while (in >> d)
            args.push_back(d);
        std::string strResults;
        for (const std::string& s : host.UI().CallScriptFunction(strName, args))
            strResults += (strResults.empty() ? "" : ", ") + s;
        t.Add("== call " + strName + " -> " + (strResults.empty() ? "(no results)" : strResults));
    }
    else if (strCmd == "mark")
    {
        int nNpcId = 0;
        in >> nNpcId;
        // Without a module object the mark is reported as 0 and the run continues.
        const int nMark = host.Questor() != nullptr ? host.Questor()->GetNpcTaskMark(nNpcId) : 0;
        t.Add("== npc " + std::to_string(nNpcId) + " task mark " + std::to_string(nMark));
    }
    else if (strCmd == "npc-dialog")
    {
        int nNpcId = 0;
        in >> nNpcId;
        // The host's NPC interaction module asks the module for an NPC's dialog record.
        auto pDialog = std::make_unique<STaskDialog>();
        if (host.Questor() != nullptr)
            host.Questor()->FillNpcDialog(pDialog.get(), nNpcId);
        t.Add("== npc " + std::to_string(nNpcId) + " dialog: " + std::to_string(pDialog->nCount) + " entries");
        // The count is whatever the module wrote into the record, so the loop is also bounded by
        // the array's size. The line above still prints the count as it stands, which can be more
        // than the entries listed.
        for (int i = 0; i >= 0 && i < pDialog->nCount && i < STaskDialog::kMaxEntries; ++i)
        {
            const STaskDialogEntry& e = pDialog->aEntries[i];
            t.Add("==   entry " + std::to_string(i) + ": option " + std::to_string(e.nOptionId) + " under " +
                  std::to_string(e.nParentId) + " \"" + e.szCaption + "\" action " + std::to_string(e.nAction) + "/" +
                  std::to_string(e.nActionParam) + " task " + std::to_string(e.nTaskId) + " type " +
                  std::to_string(e.nOptionType) + " mark " + std::to_string(e.nMark));
            if (e.szPageText[0] != '\0')
                t.Add("==     page \"" + std::string(e.szPageText) + "\"");
            // Empty groups get no line; the number printed is the index in the array, so the
            // numbers may have gaps.
            for (int g = 0; g < STaskDialogEntry::kGroupCount; ++g)
                if (e.aszGroupText[g][0] != '\0')
                    t.Add("==     group " + std::to_string(g) + " \"" + std::string(e.aszGroupText[g]) + "\"");
        }
    }
    else if (strCmd == "say")
    {
        t.Add("== " + RestOfLine(in));
    }
    else
    {
        // An unknown word ends the run, so a misspelt command cannot pass as a step that did
        // nothing.
        std::cerr << "line " << nLineNo << ": unknown command " << strCmd << "\n";
        return false;
    }
    return true;
}
} // namespace

// Exit status 2 means that no line was played (no argument, an unknown option or a file that does
// not open), 1 that a line was refused, and 0 that all lines were played or help was asked for.
// Arguments after the first are ignored.
int main(int argc, char** argv)
{
    // The transcript's lines end in a line feed on every system, as the expected transcripts do.
    host_system::UseBinaryOutput(stdout);
    host_system::UseBinaryOutput(stderr);
    if (argc < 2)
    {
        std::cerr << kUsage;
        return 2;
    }
    const std::string strArg = argv[1];
    if (strArg == "--help" || strArg == "-h")
    {
        std::cout << kUsage;
        return 0;
    }
    // A lone "-" is not an option and is taken as a file name.
    if (strArg.size() > 1 && strArg[0] == '-')
    {
        std::cerr << "questor-run: unknown option " << strArg << "\n" << kUsage;
        return 2;
    }
    std::ifstream file(argv[1]);
    if (!file)
    {
        std::cerr << "questor-run: cannot open " << argv[1] << "\n";
        return 2;
    }
    const std::string strScenario = argv[1];
    const std::size_t nSlash = strScenario.rfind('/');
    // The slash is kept so that a path can be appended directly: "runs/a.txt" gives "runs/", and
    // "a.txt" gives an empty text.
    s_strScenarioDir = nSlash != std::string::npos ? strScenario.substr(0, nSlash + 1) : std::string();
    // Pinned before the host is built, so its start does not depend on the machine's clock.
    CReferenceHost::SetTick(0);
    int nExit = 0;
    {
        // The block ends the lives of the world and then the host before main returns. The
        // transcript belongs to the host, so it is printed inside the block, and anything recorded
        // during destruction is not in the output.
        CReferenceHost host;
        CWorldBuilder world;
        std::string strLine;
        int nLineNo = 0;
        while (std::getline(file, strLine))
        {
            if (!RunLine(host, world, strLine, ++nLineNo))
            {
                nExit = 1;
                // Leaves the loop rather than main, so the transcript up to the refused line is
                // still printed.
                break;
            }
        }
        std::cout << host.Transcript().Utf8Text();
    }
    return nExit;
}
