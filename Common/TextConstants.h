#pragma once
// The module's text constants, in one readable table. Each is encoded at compile time; call sites
// turn one into plain text with PLAIN_TEXT (decoded once, cached for the life of the process).
#include "HostModuleNames.h"
#include "HostTableNames.h"
#include "PlainText.h"

namespace txt
{
// Host modules looked up at start-up, in lookup order.
inline constexpr EncodedText kModuleChat{kHostModuleChat};
inline constexpr EncodedText kModuleNpcDialog{kHostModuleNpcDialog};
inline constexpr EncodedText kModuleNet{kHostModuleNet};
inline constexpr EncodedText kModuleUI{kHostModuleUI};
inline constexpr EncodedText kModuleScriptEngine{kHostModuleScriptEngine};
inline constexpr EncodedText kModuleItem{kHostModuleItem};
inline constexpr EncodedText kModuleTable{kHostModuleTable};
inline constexpr EncodedText kModuleActorMgr{kHostModuleActorMgr};
inline constexpr EncodedText kModuleSpare{kHostModuleSpare};
inline constexpr EncodedText kModuleEffectAttach{kHostModuleEffectAttach};
inline constexpr EncodedText kModuleEffectFactory{kHostModuleEffectFactory};
inline constexpr EncodedText kModuleResource{kHostModuleResource};
inline constexpr EncodedText kModuleDataTables{kHostModuleDataTables};
inline constexpr EncodedText kModuleTip{kHostModuleTip};
inline constexpr EncodedText kModuleLink{kHostModuleLink};
inline constexpr EncodedText kModuleWindow{kHostModuleWindow};
inline constexpr EncodedText kModuleArea{kHostModuleArea};
inline constexpr EncodedText kModuleFile{kHostModuleFile};
inline constexpr EncodedText kModuleTime{kHostModuleTime};
inline constexpr EncodedText kModuleTeam{kHostModuleTeam};
inline constexpr EncodedText kModulePlayerValue{kHostModulePlayerValue};
inline constexpr EncodedText kModuleDisplay{kHostModuleDisplay};
inline constexpr EncodedText kModuleRecord{kHostModuleRecord};
inline constexpr EncodedText kModuleCursor{kHostModuleCursor};

// Configuration tables, in fetch order, and the picture table.
inline constexpr EncodedText kTableTaskConfig{::kTableTaskConfig};
inline constexpr EncodedText kTableTaskText{::kTableTaskText};
inline constexpr EncodedText kTablePlace{::kTablePlace};
inline constexpr EncodedText kTable4{::kTable4};
inline constexpr EncodedText kTableNpc{::kTableNpc};
inline constexpr EncodedText kTableSubConfig{::kTableSubConfig};
inline constexpr EncodedText kTableSubText{::kTableSubText};
inline constexpr EncodedText kTable8{::kTable8};
inline constexpr EncodedText kTableRank{::kTableRank};
inline constexpr EncodedText kTableLevelReward{::kTableLevelReward};
inline constexpr EncodedText kTablePicture{::kTablePicture};

// Assertion channel and format of the start-up checks, and the source path they name.
inline constexpr EncodedText kAssertChannel{"StarmereLog"};
inline constexpr EncodedText kAssertFormat{"Assert File:%s Line:%d"};
inline constexpr EncodedText kSourceQuestor{"GameLogic/Questor/Questor"};
inline constexpr EncodedText kSourceNetworkLogic{"GameLogic/Questor/TaskNetworkLogic"};

// The module object's own script functions.
inline constexpr EncodedText kFnSelectTaskWindow{"lua_SelectTaskWindow"};
inline constexpr EncodedText kFnStopTaskImage{"lua_StopTaskImage"};

// The task scripts: the four callbacks a task's script file may define, in their fixed order
// (acceptance, completion, removal, goal update); the file of a task (task id); the text that
// undefines one callback (name); the call texts with arguments (name, argument text) and without
// (name); the arguments of the goal-update callback (type, key, second key, value); the argument
// texts of the completion and removal events (task id) and of the goal-update event (task id, type,
// key, second key, value).
inline constexpr EncodedText kTaskScriptAccepted{"OnQuestAccepted"};
inline constexpr EncodedText kTaskScriptFinished{"OnQuestFinished"};
inline constexpr EncodedText kTaskScriptRemoved{"OnQuestRemoved"};
inline constexpr EncodedText kTaskScriptUpdated{"OnQuestUpdated"};
inline constexpr EncodedText kTaskScriptPath{"./Script/Task/%d.lua"};
inline constexpr EncodedText kTaskScriptReset{"%s = nil"};
inline constexpr EncodedText kTaskScriptCallWithArgs{"%s(%s)"};
inline constexpr EncodedText kTaskScriptCall{"%s()"};
inline constexpr EncodedText kTaskScriptGoalArgs{"%d,%d,%d,%d"};
inline constexpr EncodedText kTaskScriptEventArgs{"%d"};
inline constexpr EncodedText kTaskScriptGoalEventArgs{"%d,%d,%d,%d,%d"};

// The task model: the separator set of every id list of the configuration rows, the prerequisite
// list that means none, the format that turns the local time into the decimal number the time
// windows are written in (hours x 100 + minutes), the condition-5 module, and the task manager's
// log of a duplicate task row (task id, row index) with its source path.
inline constexpr EncodedText kIdListSeparator{","};
inline constexpr EncodedText kNoPrerequisite{"0"};
inline constexpr EncodedText kTimeWindowFormat{"%H%M"};
inline constexpr EncodedText kModuleCondition{kHostModuleCondition};
inline constexpr EncodedText kLogDuplicateTask{"task %d: row %d repeats the id and is skipped"};
inline constexpr EncodedText kSourceTaskMgr{"GameLogic/Questor/TaskMgr"};

// The task hook reactions: the goal-progress tip (name, current, target), the goals-complete tip
// (name), the effect played on the player, and the bag window with its hint text.
inline constexpr EncodedText kTipGoalProgress{"%s %d/%d"};
inline constexpr EncodedText kTipGoalsComplete{"%s \xc4\xbf\xb1\xea\xd2\xd1\xcd\xea\xb3\xc9"};  // "%s 目标已完成"
inline constexpr EncodedText kEffectGoalsComplete{"Effect/Task/GoalsComplete.eff"};
inline constexpr EncodedText kWindowBag{"BagWindow"};
inline constexpr EncodedText kHintBag{"\xc8\xce\xce\xf1\xce\xef\xc6\xb7\xd4\xda\xd5\xe2\xc0\xef"};  // "任务物品在这里"

// The network logic: the empty argument format; the one-text format of names and passed-on texts;
// the one-integer and three-integer formats of user-interface events; the done-count tip (count,
// suffix); the logs of a refused reply (result code), of a completion reply without a configuration
// row (task id) and of an accept reply that its task could not take (task id); the failure chat line
// (task name); the name shown for an actor that is not in view; the task picture window and the
// texts around a picture text; the guide markers (the first markers of NPC A, of NPC B and of the
// marker NPC, and the second marker that all three share).
inline constexpr EncodedText kEmptyFormat{""};
inline constexpr EncodedText kFormatText{"%s"};
inline constexpr EncodedText kFormatInt{"%d"};
inline constexpr EncodedText kFormatThreeInts{"%d,%d,%d"};
inline constexpr EncodedText kTipDoneCount{"%d%s"};
inline constexpr EncodedText kDoneCountSuffix{"\xb4\xce"};  // "次"
inline constexpr EncodedText kLogReplyRefused{"task reply refused with result %d"};
inline constexpr EncodedText kLogCompletionWithoutRow{"completion reply for task %d without a configuration row"};
inline constexpr EncodedText kLogAcceptNotTaken{"accept reply for task %d not taken: a counter or the sub row is missing"};
inline constexpr EncodedText kChatTaskFailed{"\xc8\xce\xce\xf1\xca\xa7\xb0\xdc\xa3\xba%s"};  // "任务失败：%s"
inline constexpr EncodedText kNoActorName{"\xc4\xb3\xc8\xcb"};  // "某人"
inline constexpr EncodedText kWindowTaskPicture{"TaskPictureWindow"};
inline constexpr EncodedText kPicturePrefix{"<pic="};
inline constexpr EncodedText kPictureSuffix{">"};
inline constexpr EncodedText kMarkerNpcA{"Effect/Task/GuideMarkA.eff"};
inline constexpr EncodedText kMarkerNpcB{"Effect/Task/GuideMarkB.eff"};
inline constexpr EncodedText kMarkerNpcC{"Effect/Task/GuideMarkC.eff"};
inline constexpr EncodedText kMarkerSecond{"Effect/Task/GuideArrow.eff"};

// The module object's task functions: the log of a completed task without a configuration row
// (task id).
inline constexpr EncodedText kLogCompletedWithoutRow{"completed task %d has no configuration row"};

// The task queries: the cycle words of family tasks (cycle 0 to 10) and the family title (cycle
// word); the target tip shown when a task has none; the level-goal tip (name, level, target level)
// and the rank-goal tip (name, current grade, target grade); the info text of practice tasks (map
// name, x, y, name, name) and their note; the reward window of the window select (index from 1).
inline constexpr EncodedText kFamilyCycleWord0{"\xd2\xbb"};  // "一"
inline constexpr EncodedText kFamilyCycleWord1{"\xb6\xfe"};  // "二"
inline constexpr EncodedText kFamilyCycleWord2{"\xc8\xfd"};  // "三"
inline constexpr EncodedText kFamilyCycleWord3{"\xcb\xc4"};  // "四"
inline constexpr EncodedText kFamilyCycleWord4{"\xce\xe5"};  // "五"
inline constexpr EncodedText kFamilyCycleWord5{"\xc1\xf9"};  // "六"
inline constexpr EncodedText kFamilyCycleWord6{"\xc6\xdf"};  // "七"
inline constexpr EncodedText kFamilyCycleWord7{"\xb0\xcb"};  // "八"
inline constexpr EncodedText kFamilyCycleWord8{"\xbe\xc5"};  // "九"
inline constexpr EncodedText kFamilyCycleWord9{"\xca\xae"};  // "十"
inline constexpr EncodedText kFamilyCycleWord10{"\xca\xae\xd2\xbb"};  // "十一"
inline constexpr EncodedText kFamilyTitleFormat{"\xbc\xd2\xd7\xe5\xc8\xce\xce\xf1(\xb5\xda%s\xc2\xd6)"};  // "家族任务(第%s轮)"
inline constexpr EncodedText kTargetTipFallback{"\xcd\xea\xb3\xc9\xc8\xce\xce\xf1\xc4\xbf\xb1\xea"};  // "完成任务目标"
inline constexpr EncodedText kLevelTipFormat{"\xc8\xce\xce\xf1%s\xa3\xba\xb5\xb1\xc7\xb0\xb5\xc8\xbc\xb6%d\xa3\xac\xc4\xbf\xb1\xea\xb5\xc8\xbc\xb6%d"};  // "任务%s：当前等级%d，目标等级%d"
inline constexpr EncodedText kRankTipFormat{"\xc8\xce\xce\xf1%s\xa3\xba\xb5\xb1\xc7\xb0%s\xa3\xac\xc4\xbf\xb1\xea%s"};  // "任务%s：当前%s，目标%s"
inline constexpr EncodedText kPracticeInfoFormat{"\xc7\xb0\xcd\xf9%s(%d,%d)\xd1\xb0\xd5\xd2%s\xa3\xac%s\xd5\xfd\xd4\xda\xb5\xc8\xc4\xe3"};  // "前往%s(%d,%d)寻找%s，%s正在等你"
inline constexpr EncodedText kPracticeNote{"\xd0\xde\xd0\xd0\xc8\xce\xce\xf1\xd0\xe8\xd2\xaa\xc8\xfd\xc8\xcb\xd2\xd4\xc9\xcf\xb5\xc4\xb6\xd3\xce\xe9"};  // "修行任务需要三人以上的队伍"
inline constexpr EncodedText kSelectTaskWindowFormat{"TaskAwardItem%d"};

// The host event handlers: the tips-button event (kind, flag); the hint box of level one (window,
// text); the trace-list and activity level-up events (one number); the accept message box (message
// text, caption, check caption); the auto navigation module; the task-item window and the texts
// before and after the picture table's task item text.
inline constexpr EncodedText kTipsButtonFormat{"%d,%d"};
inline constexpr EncodedText kLevelOneHintWindow{"MainToolBar"};
inline constexpr EncodedText kLevelOneHintText{"\xb5\xe3\xbb\xf7\xd5\xe2\xc0\xef\xb4\xf2\xbf\xaa\xc8\xce\xce\xf1\xc1\xd0\xb1\xed"};  // "点击这里打开任务列表"
inline constexpr EncodedText kTraceListFormat{"%d"};
inline constexpr EncodedText kActivityLevelUpFormat{"%d"};
inline constexpr EncodedText kAcceptMessageFormat{"%s"};
inline constexpr EncodedText kAcceptMessageCaption{"\xc8\xce\xce\xf1\xcc\xe1\xca\xbe"};  // "任务提示"
inline constexpr EncodedText kAcceptMessageCheck{"Check Message"};
inline constexpr EncodedText kModuleAutoNavi{kHostModuleAutoNavi};
inline constexpr EncodedText kTaskItemWindow{"TaskItemWindow"};
inline constexpr EncodedText kTaskItemTextPrefix{"<p>"};
inline constexpr EncodedText kTaskItemTextSuffix{"</p>"};

// The mail object's profile entry and library.
inline constexpr EncodedText kMailSection{"MAIL"};
inline constexpr EncodedText kMailKey{"MAPI"};
inline constexpr EncodedText kMailLibrary{"MAPI32.dll"};

// The task text engine. The 33 placeholders of a task text, in their index order: for each of the
// goals 1 to 6 its target (by second key), place, target count, target (by key) and target list;
// then the accept NPC, the submit NPC and the player's name.
inline constexpr EncodedText kTokenTarget1{"{target1}"};
inline constexpr EncodedText kTokenPlace1{"{place1}"};
inline constexpr EncodedText kTokenCount1{"{count1}"};
inline constexpr EncodedText kTokenKey1{"{key1}"};
inline constexpr EncodedText kTokenList1{"{list1}"};
inline constexpr EncodedText kTokenTarget2{"{target2}"};
inline constexpr EncodedText kTokenPlace2{"{place2}"};
inline constexpr EncodedText kTokenCount2{"{count2}"};
inline constexpr EncodedText kTokenKey2{"{key2}"};
inline constexpr EncodedText kTokenList2{"{list2}"};
inline constexpr EncodedText kTokenTarget3{"{target3}"};
inline constexpr EncodedText kTokenPlace3{"{place3}"};
inline constexpr EncodedText kTokenCount3{"{count3}"};
inline constexpr EncodedText kTokenKey3{"{key3}"};
inline constexpr EncodedText kTokenList3{"{list3}"};
inline constexpr EncodedText kTokenTarget4{"{target4}"};
inline constexpr EncodedText kTokenPlace4{"{place4}"};
inline constexpr EncodedText kTokenCount4{"{count4}"};
inline constexpr EncodedText kTokenKey4{"{key4}"};
inline constexpr EncodedText kTokenList4{"{list4}"};
inline constexpr EncodedText kTokenTarget5{"{target5}"};
inline constexpr EncodedText kTokenPlace5{"{place5}"};
inline constexpr EncodedText kTokenCount5{"{count5}"};
inline constexpr EncodedText kTokenKey5{"{key5}"};
inline constexpr EncodedText kTokenList5{"{list5}"};
inline constexpr EncodedText kTokenTarget6{"{target6}"};
inline constexpr EncodedText kTokenPlace6{"{place6}"};
inline constexpr EncodedText kTokenCount6{"{count6}"};
inline constexpr EncodedText kTokenKey6{"{key6}"};
inline constexpr EncodedText kTokenList6{"{list6}"};
inline constexpr EncodedText kTokenAcceptNpc{"{acceptnpc}"};
inline constexpr EncodedText kTokenSubmitNpc{"{submitnpc}"};
inline constexpr EncodedText kTokenPlayer{"{player}"};
// The 8 goal-text placeholders of a sub text: submit NPC, accept NPC, title, target by second key,
// target count, target list, target by key, place.
inline constexpr EncodedText kGoalTokenSubmitNpc{"{sub.submitnpc}"};
inline constexpr EncodedText kGoalTokenAcceptNpc{"{sub.acceptnpc}"};
inline constexpr EncodedText kGoalTokenTitle{"{sub.title}"};
inline constexpr EncodedText kGoalTokenTarget{"{sub.target}"};
inline constexpr EncodedText kGoalTokenCount{"{sub.count}"};
inline constexpr EncodedText kGoalTokenList{"{sub.list}"};
inline constexpr EncodedText kGoalTokenKey{"{sub.key}"};
inline constexpr EncodedText kGoalTokenPlace{"{sub.place}"};
// Name forms: the link (link kind, id, name), the plain link taken when the link module cannot link
// the target (link kind, id, name), the plain name (name), the decorated target and place (name).
inline constexpr EncodedText kLinkFormat{"[link=%d,%d]%s[/link]"};
inline constexpr EncodedText kPlainLinkFormat{"[name=%d,%d]%s[/name]"};
inline constexpr EncodedText kPlainNameFormat{"/C03%s/C00"};
inline constexpr EncodedText kDecoratedTargetFormat{"/C02%s/C00"};
inline constexpr EncodedText kDecoratedPlaceFormat{"/C06%s/C00"};
// Target id lists: the characters they are split at, and the joiner between two names.
inline constexpr EncodedText kTargetListSeparators{",;"};
inline constexpr EncodedText kTargetListJoiner{"\xa1\xa2"};  // "、"
// Placeholder values without a target: an empty target list, a second key of 0, no NPC row for the
// second key and for the key, a type-5 goal without NPC row or record, the accept and submit NPCs
// without place row, no player, an index above 32.
inline constexpr EncodedText kTextNone{"(none)"};
inline constexpr EncodedText kTextNoTarget{"(no target)"};
inline constexpr EncodedText kTextNoNpcOfKey2{"(unknown target)"};
inline constexpr EncodedText kTextNoNpcOfKey{"(unknown NPC)"};
inline constexpr EncodedText kTextNoPlace{"(unknown place)"};
inline constexpr EncodedText kTextDefaultAcceptNpc{"(accept NPC)"};
inline constexpr EncodedText kTextDefaultSubmitNpc{"(submit NPC)"};
inline constexpr EncodedText kTextDefaultPlayer{"(player)"};
inline constexpr EncodedText kTextDefaultPlaceholder{"(?)"};
// Goal texts: no sub text row or sub configuration, a task NPC without place row, an empty title.
inline constexpr EncodedText kGoalTextMissing{"(no goal text)"};
inline constexpr EncodedText kGoalTextNoNpc{"(no NPC)"};
inline constexpr EncodedText kGoalTextNoTitle{"(untitled)"};

// Target lines: the line (lead-in, target, separator, current, target count, suffix), the lead-ins
// of the trace list (goal open, goal done) and of the detail, the linked target (link kind, key,
// name), the separators of the trace list and of the detail, and the completion suffix.
inline constexpr EncodedText kTargetLineFormat{"%s%s%s%d/%d%s"};
inline constexpr EncodedText kTargetLeadOpen{"- "};
inline constexpr EncodedText kTargetLeadDone{"+ "};
inline constexpr EncodedText kTargetLead{"* "};
inline constexpr EncodedText kTargetLinkFormat{"[link=%d,%d]%s[/link]"};
inline constexpr EncodedText kTargetSeparatorTrace{": "};
inline constexpr EncodedText kTargetSeparator{"  "};
inline constexpr EncodedText kTargetDoneSuffix{" (done)"};
// Target names that cannot be found: an item group without name, an item template without name, an
// NPC without row, a record without name; the targets of goal types 13 and 28.
inline constexpr EncodedText kTargetUnknownGroup{"\xce\xb4\xd6\xaa\xd6\xae\xc0\xe0"};  // "未知之类"
inline constexpr EncodedText kTargetUnknownItem{"(unknown item)"};
inline constexpr EncodedText kTargetUnknownNpc{"(unknown NPC)"};
inline constexpr EncodedText kTargetUnknownRecord{"(unknown)"};
inline constexpr EncodedText kTargetType13{"(find the target)"};
inline constexpr EncodedText kTargetType28{"(meet the target)"};
// The fixed targets of goal type 27 by key and second key: key 0; key 10 with 20, 21, 22, other;
// key 20 with 10, 11, 12, other; key 2 with 30, 31.
inline constexpr EncodedText kTarget27Key0{"(any trial)"};
inline constexpr EncodedText kTarget27Key10A{"(trial 10-20)"};
inline constexpr EncodedText kTarget27Key10B{"(trial 10-21)"};
inline constexpr EncodedText kTarget27Key10C{"(trial 10-22)"};
inline constexpr EncodedText kTarget27Key10Other{"(trial 10)"};
inline constexpr EncodedText kTarget27Key20A{"(trial 20-10)"};
inline constexpr EncodedText kTarget27Key20B{"(trial 20-11)"};
inline constexpr EncodedText kTarget27Key20C{"(trial 20-12)"};
inline constexpr EncodedText kTarget27Key20Other{"(trial 20)"};
inline constexpr EncodedText kTarget27Key2A{"(trial 2-30)"};
inline constexpr EncodedText kTarget27Key2B{"(trial 2-31)"};
// Task titles: a task without text row (task id), the literal names of practice tasks (cycle
// number text) and kind-31 tasks, the cycle numbers 0 to 10, and the title formats (level, name)
// and (name) of a task ready to hand in, a failed task and any other task.
inline constexpr EncodedText kTitleMissingText{"Task %d"};
inline constexpr EncodedText kTitlePracticeName{"\xb5\xda%s\xc2\xd6"};  // "第%s轮"
inline constexpr EncodedText kTitleRoyalName{"\xbb\xca\xb0\xf1\xc8\xce\xce\xf1"};  // "皇榜任务"
inline constexpr EncodedText kCycleNumber0{"\xc1\xe3"};  // "零"
inline constexpr EncodedText kCycleNumber1{"\xd2\xbb"};  // "一"
inline constexpr EncodedText kCycleNumber2{"\xb6\xfe"};  // "二"
inline constexpr EncodedText kCycleNumber3{"\xc8\xfd"};  // "三"
inline constexpr EncodedText kCycleNumber4{"\xcb\xc4"};  // "四"
inline constexpr EncodedText kCycleNumber5{"\xce\xe5"};  // "五"
inline constexpr EncodedText kCycleNumber6{"\xc1\xf9"};  // "六"
inline constexpr EncodedText kCycleNumber7{"\xc6\xdf"};  // "七"
inline constexpr EncodedText kCycleNumber8{"\xb0\xcb"};  // "八"
inline constexpr EncodedText kCycleNumber9{"\xbe\xc5"};  // "九"
inline constexpr EncodedText kCycleNumber10{"\xca\xae"};  // "十"
inline constexpr EncodedText kTitleReadyLevel{"[%d] %s (ready)"};
inline constexpr EncodedText kTitleReady{"%s (ready)"};
inline constexpr EncodedText kTitleFailedLevel{"[%d] %s (failed)"};
inline constexpr EncodedText kTitleFailed{"%s (failed)"};
inline constexpr EncodedText kTitleLevel{"[%d] %s"};
inline constexpr EncodedText kTitle{"%s"};

// Reward descriptions: the line formats by reward type (value text, except type 5: the id; type 8
// and 15: name and value text), the fixed item reward, the amount that is not a number, the line
// prefix of the joined layout, the texts between joined lines and at a line's end, the item rewards,
// the choice headings (number to pick) and the fixed-items texts without and with reward lines.
inline constexpr EncodedText kRewardMoney{"Money %s"};
inline constexpr EncodedText kRewardBoundMoney{"Bound money %s"};
inline constexpr EncodedText kRewardTitle{"Title #%d"};
inline constexpr EncodedText kRewardExperience{"Experience %s"};
inline constexpr EncodedText kRewardPlayerValue{"%s %s"};
inline constexpr EncodedText kRewardContribution{"Contribution %s"};
inline constexpr EncodedText kRewardReputation{"Reputation %s"};
inline constexpr EncodedText kRewardSkillPoints{"Skill points %s"};
inline constexpr EncodedText kRewardPractice{"Practice %s"};
inline constexpr EncodedText kRewardDoubleTime{"Double time %s"};
inline constexpr EncodedText kRewardMountTime{"Mount time %s"};
inline constexpr EncodedText kRewardNamed{"%s %s"};
inline constexpr EncodedText kRewardHonour{"Honour %s"};
inline constexpr EncodedText kRewardMerit{"Merit %s"};
inline constexpr EncodedText kRewardActivity{"Activity %s"};
inline constexpr EncodedText kRewardFixedItem{"Item rewards"};
inline constexpr EncodedText kRewardNoNumber{"some"};
inline constexpr EncodedText kRewardLinePrefix{"- "};
inline constexpr EncodedText kNeutralText{"  "};
inline constexpr EncodedText kLineEnd{"\n"};
inline constexpr EncodedText kRewardItems{"Item rewards:"};
inline constexpr EncodedText kRewardChoiceHeading{"Choose %d of these:"};
inline constexpr EncodedText kRewardInfoChoiceHeading{"Choose %d item(s)"};
inline constexpr EncodedText kRewardFixedItemsOnly{"You receive:"};
inline constexpr EncodedText kRewardFixedItemsMore{"You also receive:"};

// NPC dialog pages. Section tags (number, form suffix) with the body and title suffixes; the
// section entries with and without title (number, body, number[, number, title, number]) and the
// four section markers (number); the option caption (prefix, text) with its prefix, the leave text.
inline constexpr EncodedText kSectionOpenTag{"[%d%s]"};
inline constexpr EncodedText kSectionCloseTag{"[/%d%s]"};
inline constexpr EncodedText kSectionBody{"D"};
inline constexpr EncodedText kSectionTitle{"A"};
inline constexpr EncodedText kSectionTitledEntry{"[%dD]%s[/%dD][%dA]%s[/%dA]"};
inline constexpr EncodedText kSectionUntitledEntry{"[%dD]%s[/%dD]"};
inline constexpr EncodedText kSectionMarkBodyOpen{"[%dD]"};
inline constexpr EncodedText kSectionMarkBodyClose{"[/%dD]"};
inline constexpr EncodedText kSectionMarkTitleOpen{"[%dA]"};
inline constexpr EncodedText kSectionMarkTitleClose{"[/%dA]"};
inline constexpr EncodedText kOptionCaption{"%s%s"};
inline constexpr EncodedText kOptionPrefix{"> "};
inline constexpr EncodedText kOptionLeave{"Leave"};
// NPC dialog captions: counted (title, mark, number, number); the titles of kind 2, 32 ("领地日常任务")
// and 5; the marks of an available task, a kind-2 hand-in and a hand-in; kind 6 (prefix, name,
// mark[, number, number]); any other kind (kind text, repeat text, name, mark).
inline constexpr EncodedText kCaptionCounted{"%s%s (%d/%d)"};
inline constexpr EncodedText kCaptionFamily{"Family task"};
inline constexpr EncodedText kCaptionTerritory{"\xc1\xec\xb5\xd8\xc8\xd5\xb3\xa3\xc8\xce\xce\xf1"};  // "领地日常任务"
inline constexpr EncodedText kCaptionPracticeAccept{"Practice"};
inline constexpr EncodedText kCaptionPracticeHandIn{"Practice reward"};
inline constexpr EncodedText kMarkAvailable{"(!)"};
inline constexpr EncodedText kMarkFamilyHandIn{"(+)"};
inline constexpr EncodedText kMarkHandIn{"(?)"};
inline constexpr EncodedText kCaptionDailyPrefix{"[Daily] "};
inline constexpr EncodedText kCaptionDailyAccept{"%s%s%s"};
inline constexpr EncodedText kCaptionDailyHandIn{"%s%s%s (%d/%d)"};
inline constexpr EncodedText kCaptionGeneral{"%s%s%s%s"};
inline constexpr EncodedText kCaptionMainKind{"[Main] "};
inline constexpr EncodedText kCaptionOtherKind{"[Side] "};
inline constexpr EncodedText kCaptionRepeat{"[Repeat] "};
// NPC dialog page texts: the goal heading, the reward lines of types 1, 7 and 9 (value), the fixed
// items heading after a text and alone, the choice heading (number to pick).
inline constexpr EncodedText kDialogGoalHeading{"Goals:\n"};
inline constexpr EncodedText kDialogRewardMoney{"Money %d\n"};
inline constexpr EncodedText kDialogRewardExperience{"Experience %d\n"};
inline constexpr EncodedText kDialogRewardContribution{"Contribution %d\n"};
inline constexpr EncodedText kDialogFixedItemsAfterText{"\nYou receive:"};
inline constexpr EncodedText kDialogFixedItems{"You receive:"};
inline constexpr EncodedText kDialogChoiceHeading{"Choose %d of these:"};

// The per-frame update and the task actors: the file name of a timed effect (effect id / 100000,
// effect id % 100000), the chat line of an effect that could not be created (file name), the goal-
// target module looked up by name and the actor template module created by name.
inline constexpr EncodedText kTimedEffectFile{"Effect/Task/%d/%05d.eff"};
inline constexpr EncodedText kChatEffectMissing{"\xce\xde\xb7\xa8\xb4\xb4\xbd\xa8\xcc\xd8\xd0\xa7\xa3\xba%s"};  // "无法创建特效：%s"
inline constexpr EncodedText kModuleGoalTarget{kHostModuleGoalTarget};
inline constexpr EncodedText kModuleActorTemplate{kHostModuleActorTemplate};
// The animated task image of a completion picture (the picture row's image number).
inline constexpr EncodedText kTaskImageFormat{"UI/Task/Image%d.ani"};

// The next-task offer after a completion: the heading of the parent page (the start for an empty
// page text, the start after a page text, the end around the task's name), the dialog's title, and
// the offer line of family tasks (1, section text, done count, 1, 1, 1).
inline constexpr EncodedText kOfferHeadingStart{"\xa1\xbe"};  // "【"
inline constexpr EncodedText kOfferHeadingStartAfterText{"\n\xa1\xbe"};  // "\n【"
inline constexpr EncodedText kOfferHeadingEnd{"\xa1\xbf\n"};  // "】\n"
inline constexpr EncodedText kOfferDialogTitle{"\xc8\xce\xce\xf1"};  // "任务"
inline constexpr EncodedText kOfferFamilyLine{
    "[%dD]%s\n    \xc4\xfa\xbd\xf1\xcc\xec\xd2\xd1\xbe\xad\xc1\xec\xc8\xa1\xc1\xcb/C16%d/C00\xb4\xce\xc8\xce\xce\xf1.[/%dD]"
    "                       [%dA]\xce\xd2\xd2\xaa\xc1\xec\xc8\xa1\xc8\xce\xce\xf1[/%dA]"};
// "[%dD]%s\n    您今天已经领取了/C16%d/C00次任务.[/%dD]                       [%dA]我要领取任务[/%dA]"

// Beginner guidance: the guide windows (window A of task 10 is the level-one hint window) and the
// guide texts of tasks 10 and 11.
inline constexpr EncodedText kGuideWindowStart{"GuideStartWindow"};
inline constexpr EncodedText kGuideWindowBagA{"GuideBagWindowA"};
inline constexpr EncodedText kGuideWindowBagB{"GuideBagWindowB"};
inline constexpr EncodedText kGuideWindowTrace{"GuideTraceWindow"};
inline constexpr EncodedText kGuideWindowEquip{"GuideEquipWindow"};
inline constexpr EncodedText kGuideWindowSkill{"GuideSkillWindow"};
inline constexpr EncodedText kGuideWindowBranch{"GuideBranchWindow"};
inline constexpr EncodedText kGuideText10{"\xb5\xe3\xbb\xf7\xd5\xe2\xc0\xef\xb2\xe9\xbf\xb4\xc4\xe3\xb5\xc4\xb5\xda\xd2\xbb\xb8\xf6\xc8\xce\xce\xf1"};  // "点击这里查看你的第一个任务"
inline constexpr EncodedText kGuideText11{"\xb5\xe3\xbb\xf7\xc8\xce\xce\xf1\xd7\xb7\xd7\xd9\xd6\xd0\xb5\xc4\xc3\xfb\xd7\xd6\xbf\xc9\xd2\xd4\xd7\xd4\xb6\xaf\xd1\xb0\xc2\xb7"};  // "点击任务追踪中的名字可以自动寻路"

// The task windows' script functions, in registration order.
inline constexpr EncodedText kFnCanAbandonTask{"lua_CanAbandonTask"};
inline constexpr EncodedText kFnAbandonTask{"lua_AbandonTask"};
inline constexpr EncodedText kFnGetTaskDetail{"lua_GetTaskDetail"};
inline constexpr EncodedText kFnRefreshTaskList{"lua_RefreshTaskList"};
inline constexpr EncodedText kFnGetTaskCount{"lua_GetTaskCount"};
inline constexpr EncodedText kFnGetRowCount{"lua_GetRowCount"};
inline constexpr EncodedText kFnSelectRow{"lua_SelectRow"};
inline constexpr EncodedText kFnGetSelectedTaskId{"lua_GetSelectedTaskId"};
inline constexpr EncodedText kFnGetRowText{"lua_GetRowText"};
inline constexpr EncodedText kFnGetSelection{"lua_GetSelection"};
inline constexpr EncodedText kFnGetAcceptableTasks{"lua_GetAcceptableTasks"};
inline constexpr EncodedText kFnTaskNoOpA{"lua_TaskNoOpA"};
inline constexpr EncodedText kFnTaskNoOpB{"lua_TaskNoOpB"};
inline constexpr EncodedText kFnFindTaskItemSlot{"lua_FindTaskItemSlot"};
inline constexpr EncodedText kFnFindItemSlot{"lua_FindItemSlot"};
inline constexpr EncodedText kFnCheckGuidance{"lua_CheckGuidance"};
inline constexpr EncodedText kFnGetTraceLines{"lua_GetTraceLines"};
inline constexpr EncodedText kFnGetDialogInfo{"lua_GetDialogInfo"};
inline constexpr EncodedText kFnGetTargetInfo{"lua_GetTargetInfo"};
inline constexpr EncodedText kFnGetSubmitInfo{"lua_GetSubmitInfo"};
inline constexpr EncodedText kFnSetRewardBoxes{"lua_SetRewardBoxes"};
inline constexpr EncodedText kFnAcceptTask{"lua_AcceptTask"};
inline constexpr EncodedText kFnSubmitTask{"lua_SubmitTask"};
inline constexpr EncodedText kFnRequestNpcTalk{"lua_RequestNpcTalk"};
inline constexpr EncodedText kFnPlayPlayerEffect{"lua_PlayPlayerEffect"};
inline constexpr EncodedText kFnSetAutoOpenTrace{"lua_SetAutoOpenTrace"};
inline constexpr EncodedText kFnIsTaskOnLog{"lua_IsTaskOnLog"};
inline constexpr EncodedText kFnTestChapterStamp{"lua_TestChapterStamp"};
inline constexpr EncodedText kFnClearSubmitSlot{"lua_ClearSubmitSlot"};
inline constexpr EncodedText kFnItemCommand{"lua_ItemCommand"};
// The task windows' seven images, in member order.
inline constexpr EncodedText kImageExpanded{"UI/Task/TreeExpanded.tga"};
inline constexpr EncodedText kImageCollapsed{"UI/Task/TreeCollapsed.tga"};
inline constexpr EncodedText kImageSelected{"UI/Task/TreeSelected.tga"};
inline constexpr EncodedText kImageRowSuffix{"UI/Task/TreeRowSuffix.tga"};
inline constexpr EncodedText kImageSlot{"UI/Task/ItemSlot.tga"};
inline constexpr EncodedText kImageChosen{"UI/Task/RewardChosen.tga"};
inline constexpr EncodedText kImageStamp{"UI/Task/ChapterStamp.tga"};

// ---- Task tree lists ----
// The fixed header row of tree list 0 (the format printed with the title) and its one child row.
inline constexpr EncodedText kTreeHeaderFormat{"\xa1\xbe%s\xa1\xbf"};  // "【%s】"
inline constexpr EncodedText kTreeHeaderTitle{"\xc8\xce\xce\xf1\xd6\xb8\xd2\xfd"};  // "任务指引"
inline constexpr EncodedText kTreeFixedRowText{"\xb5\xe3\xbb\xf7\xc8\xce\xce\xf1\xc3\xfb\xb3\xc6\xb2\xe9\xbf\xb4\xc8\xce\xce\xf1\xcf\xea\xc7\xe9"};  // "点击任务名称查看任务详情"
// A kind class header: the class's title (the picture code for class 1) and its task count.
inline constexpr EncodedText kTreeClassHeaderFormat{"%s(%d)"};
inline constexpr EncodedText kTreeClass1Picture{"/P036"};
inline constexpr EncodedText kTreeClass3Title{"\xd6\xa7\xcf\xdf\xc8\xce\xce\xf1"};  // "支线任务"
inline constexpr EncodedText kTreeClass7Title{"\xc8\xd5\xb3\xa3\xc8\xce\xce\xf1"};  // "日常任务"
inline constexpr EncodedText kTreeClassOtherTitle{"\xc6\xe4\xcb\xfb\xc8\xce\xce\xf1"};  // "其他任务"

// ---- Detail, trace and info texts ----
// Keys of the detail table, in field order (the list key is shared with the submit table, and the
// choice text is stored under the choice-text key of the dialog and submit tables).
inline constexpr EncodedText kKeyDetailKind{"kind"};
inline constexpr EncodedText kKeyDetailName{"name"};
inline constexpr EncodedText kKeyDetailAcceptNpc{"acceptNpc"};
inline constexpr EncodedText kKeyDetailSubmitNpc{"submitNpc"};
inline constexpr EncodedText kKeyDetailTerritory{"territory"};
inline constexpr EncodedText kKeyDetailTaskId{"taskId"};
inline constexpr EncodedText kKeyDetailCycle{"cycle"};
inline constexpr EncodedText kKeyDetailTime{"time"};
inline constexpr EncodedText kKeyDetailPrerequisites{"prerequisites"};
inline constexpr EncodedText kKeyDetailDescription{"description"};
inline constexpr EncodedText kKeyDetailReward{"reward"};
inline constexpr EncodedText kKeyDetailFixedCount{"fixedCount"};
inline constexpr EncodedText kKeyDetailChoiceCount{"choiceCount"};
inline constexpr EncodedText kKeyDetailMarked{"marked"};
inline constexpr EncodedText kKeyList{"list"};
inline constexpr EncodedText kKeyDetailLineCount{"lineCount"};
// Keys of the dialog, target and submit tables (the choice-text key also of the detail table).
inline constexpr EncodedText kKeyText{"text"};
inline constexpr EncodedText kKeyRewardText{"rewardText"};
inline constexpr EncodedText kKeyChoiceText{"choiceText"};
inline constexpr EncodedText kKeyRewardCount{"rewardCount"};
inline constexpr EncodedText kKeyDialogSubGoals{"subGoals"};
inline constexpr EncodedText kKeySubmitHandInCount{"handInCount"};
// The detail: the row-text prefix that marks a row (compared without regard to case); the one-text
// format; the name (name); the accept and submit NPC links and plain links (link kind, NPC id, name)
// with their fallback (placeholder) and placeholders; the cycle (cycle, maximum); the remaining time
// (hours, minutes, seconds) and the text when none is left; the prerequisite id separators, the
// separator between two names and the prerequisites (names); the sub-goal description (text) and its
// text when there is none; the reward (lead-in, separator, reward text) and the separator after the
// lead-in; the special info (info); the kind-9 goal section (digit text, goal section); the done
// count (count).
inline constexpr EncodedText kDetailMarkPrefix{"/p"};
inline constexpr EncodedText kTextOnly{"%s"};
inline constexpr EncodedText kDetailName{"%s"};
inline constexpr EncodedText kDetailAcceptLink{"[link=%d,%d]%s[/link]"};
inline constexpr EncodedText kDetailAcceptPlainLink{"[name=%d,%d]%s[/name]"};
inline constexpr EncodedText kDetailAcceptFallback{"%s"};
inline constexpr EncodedText kDetailAcceptPlaceholder{"(no accept NPC)"};
inline constexpr EncodedText kDetailSubmitLink{"[link=%d,%d]%s[/link]"};
inline constexpr EncodedText kDetailSubmitPlainLink{"[name=%d,%d]%s[/name]"};
inline constexpr EncodedText kDetailSubmitFallback{"%s"};
inline constexpr EncodedText kDetailSubmitPlaceholder{"(no submit NPC)"};
inline constexpr EncodedText kDetailCycle{"(%d/%d)"};
inline constexpr EncodedText kDetailTime{
    "\xca\xa3\xd3\xe0\xca\xb1\xbc\xe4\xa3\xba%d\xd0\xa1\xca\xb1%d\xb7\xd6%d\xc3\xeb"};  // "剩余时间：%d小时%d分%d秒"
inline constexpr EncodedText kDetailTimeUp{"\xbc\xb4\xbd\xab\xb3\xac\xca\xb1"};  // "即将超时"
inline constexpr EncodedText kDetailPrerequisiteSeparators{",|"};
inline constexpr EncodedText kDetailNameSeparator{"\xa1\xa2"};  // "、"
inline constexpr EncodedText kDetailPrerequisites{"\xc7\xb0\xd6\xc3\xc8\xce\xce\xf1\xa3\xba%s"};  // "前置任务：%s"
inline constexpr EncodedText kDetailSubGoalText{"%s"};
inline constexpr EncodedText kDetailNoSubGoalText{"(no description)"};
inline constexpr EncodedText kDetailReward{"%s%s%s"};
inline constexpr EncodedText kDetailRewardSeparator{"\n"};
inline constexpr EncodedText kDetailSpecialInfo{"%s"};
inline constexpr EncodedText kDetailKind9Goal{"%s%s"};
inline constexpr EncodedText kDoneCountLine{"\xd2\xd1\xcd\xea\xb3\xc9%d\xb4\xce"};  // "已完成%d次"
// The offered tasks: the NPC link (link kind, NPC id, name), the placeholder without a place row,
// the entry (separator, NPC part, task name) and the separator before every entry but the first.
inline constexpr EncodedText kOfferNpcLink{"[link=%d,%d]%s[/link]"};
inline constexpr EncodedText kOfferNoNpc{"(unknown NPC)"};
inline constexpr EncodedText kOfferEntry{"%s%s: %s"};
inline constexpr EncodedText kOfferSeparator{"\n"};
// The trace list: the first line below level 1 and otherwise; the cycle names of kind 2 and of kind 32
// (number text); the titles of a task ready to hand in and of any other (task id, name); the submit
// NPC links and plain links (link kind, NPC id, name); the prefix of a target line.
inline constexpr EncodedText kTraceFirstLineNewcomer{
    "\xd4\xdd\xce\xde\xc8\xce\xce\xf1\xa3\xac\xc7\xeb\xcc\xe1\xc9\xfd\xb5\xc8\xbc\xb6"};  // "暂无任务，请提升等级"
inline constexpr EncodedText kTraceFirstLine{"\xb5\xb1\xc7\xb0\xc8\xce\xce\xf1"};  // "当前任务"
inline constexpr EncodedText kTraceFamilyCycle{"\xbc\xd2\xd7\xe5\xc8\xce\xce\xf1\xb5\xda%s\xc2\xd6"};  // "家族任务第%s轮"
inline constexpr EncodedText kTraceTerritoryCycle{
    "\xc1\xec\xb5\xd8\xc8\xce\xce\xf1\xb5\xda%s\xbb\xb7"};  // "领地任务第%s环"
inline constexpr EncodedText kTraceTitleReady{"[task=%d]%s[/task] \xa3\xa8\xbf\xc9\xbd\xbb\xb8\xb6\xa3\xa9"};  // "... （可交付）"
inline constexpr EncodedText kTraceTitle{"[task=%d]%s[/task]"};
inline constexpr EncodedText kTraceNpcLink{"  [link=%d,%d]%s[/link]"};
inline constexpr EncodedText kTraceNpcPlainLink{"  [name=%d,%d]%s[/name]"};
inline constexpr EncodedText kTraceLinePrefix{"  "};
// Number texts above ten: (tens text) the tens, (text, ones text) the ones after them.
inline constexpr EncodedText kNumberTens{"%s\xca\xae"};  // "%s十"
inline constexpr EncodedText kNumberOnes{"%s%s"};
// The dialog, target and submit texts: the dialog text without one, the kind-9 dialog (digit text,
// dialog text), the target text without one, the submit text without one, a hand-in goal item (name).
inline constexpr EncodedText kDialogNoText{"..."};
inline constexpr EncodedText kDialogKind9{"%s%s"};
inline constexpr EncodedText kTargetNoText{"(no target description)"};
inline constexpr EncodedText kSubmitNoText{"..."};
inline constexpr EncodedText kSubmitGoalItem{"%s"};
// The NPC talk: the arguments of the NPC dialog event (0, 3, NPC id).
inline constexpr EncodedText kNpcTalkEventArgs{"%d,%d,%d"};

// ---- Reward boxes, submit slots and item hooks ----
// The submit confirmation box (caption, check caption), the argument formats of "OnOpenNpcDlg"
// after a submission (0, 3, task id) and of "OnReTalkToLastNpc" after a confirmed one (task id, 2).
inline constexpr EncodedText kSubmitConfirmCaption{"\xc8\xce\xce\xf1\xcc\xe1\xbd\xbb"};  // "任务提交"
inline constexpr EncodedText kSubmitConfirmCheck{"Check Message"};
inline constexpr EncodedText kSubmitOpenNpcDlgFormat{"%d,%d,%d"};
inline constexpr EncodedText kSubmitReTalkFormat{"%d,%d"};

// ---- Owner-draw and reward icon tooltips ----
// A tree row whose text ends with the marker is drawn as its text without the marker and the label
// in a right-hand column.
inline constexpr EncodedText kRowSuffixMarker{"(\xcd\xea\xb3\xc9)"};  // "(完成)"
inline constexpr EncodedText kRowSuffixLabel{"\xcd\xea\xb3\xc9"};  // "完成"

// ---- Chapter screens ----
// The frame of the chapter screens by display mode (2, 3, any other) and the chapter picture path
// (chapter number).
inline constexpr EncodedText kChapterFrameMode2{"UI/Task/ChapterFrame1280.tga"};
inline constexpr EncodedText kChapterFrameMode3{"UI/Task/ChapterFrame1024.tga"};
inline constexpr EncodedText kChapterFrameDefault{"UI/Task/ChapterFrame.tga"};
inline constexpr EncodedText kChapterPictureFormat{"UI/Task/Chapter%d.tga"};

// ---- Links, navigation line and nearby-NPC hint ----
// The keys of the two link tags the task windows answer.
inline constexpr EncodedText kTaskLinkKey{"task"};
inline constexpr EncodedText kNaviLinkKey{"navi"};
// The format of the events that close the link tips and show the cursor tip, and the argument of
// the closing event.
inline constexpr EncodedText kLinkEventFormat{"%s"};
inline constexpr EncodedText kLinkTipCloseArg{"TaskLinkTip"};
// The task-link tooltip: the default head text, the kind-9 head (digit text, goal text), the
// done-count line of kind-2 tasks, the line token of the head text and what it becomes, and the
// tooltip event's format (task id, escaped text).
inline constexpr EncodedText kTaskLinkTipDefault{"\xd4\xdd\xce\xde\xc8\xce\xce\xf1\xd0\xc5\xcf\xa2"};  // "暂无任务信息"
inline constexpr EncodedText kTaskLinkTipKind9Format{"\xb5\xda%s\xbb\xb7\xa3\xba%s"};  // "第%s环：%s"
inline constexpr EncodedText kTaskLinkTipDoneFormat{"\xbd\xf1\xc8\xd5\xd2\xd1\xcd\xea\xb3\xc9%d\xb4\xce/r"};  // "今日已完成%d次/r"
inline constexpr EncodedText kTaskLinkTipLineToken{"/r"};
inline constexpr EncodedText kTaskLinkTipLineBreak{"<br>"};
inline constexpr EncodedText kTaskLinkTipEventFormat{"%d,%s"};
// The navigation line: its header (one of two texts: below level 1, otherwise) and its tip by route
// kind: 0 (map name, x, y), 2 (target, map name, x, y, target), 3 (target, current, target count,
// target); kinds 2 and 3 have a form for players below level 1.
inline constexpr EncodedText kNaviHeaderFormat{"/C02%s/C00"};
inline constexpr EncodedText kNaviHeaderBeginner{"\xd5\xfd\xd4\xda\xb4\xf8\xc4\xe3\xc7\xb0\xcd\xf9\xc4\xbf\xb5\xc4\xb5\xd8"};  // "正在带你前往目的地"
inline constexpr EncodedText kNaviHeaderNormal{"\xd7\xd4\xb6\xaf\xd1\xb0\xc2\xb7\xd6\xd0"};  // "自动寻路中"
inline constexpr EncodedText kNaviTipPlace{"%s(%d,%d)"};
inline constexpr EncodedText kNaviTipNpcBeginner{"%s\xa3\xba\xc7\xb0\xcd\xf9%s(%d,%d)\xd5\xd2%s"};  // "%s：前往%s(%d,%d)找%s"
inline constexpr EncodedText kNaviTipNpc{"%s\xa3\xba%s(%d,%d)"};  // "%s：%s(%d,%d)"
inline constexpr EncodedText kNaviTipGoalBeginner{"%s\xa3\xba\xd2\xd1\xcd\xea\xb3\xc9%d/%d\xa3\xac\xc8\xa5\xd5\xd2%s"};  // "%s：已完成%d/%d，去找%s"
inline constexpr EncodedText kNaviTipGoal{"%s(%d/%d)"};
// The effect the window scripts play on the player, and the window of the nearby-NPC hint.
inline constexpr EncodedText kPlayerEffectFile{"Effect/Task/PlayerGlow.eff"};
inline constexpr EncodedText kNpcHintWindow{"NpcNearbyHint"};

// ---- Script values and the activity value tab ----
// The value tab's configuration table; its three script functions; the six fields of an entry
// table it hands to "OnUpdateValActTab"; the two windows it may highlight once.
inline constexpr EncodedText kTableValAct{::kTableValAct};
inline constexpr EncodedText kFnValActRequestList{"lua_ValActRequestList"};
inline constexpr EncodedText kFnValActGetPlayerLevel{"lua_ValActGetPlayerLevel"};
inline constexpr EncodedText kFnValActSendRequest2{"lua_ValActSendRequest2"};
inline constexpr EncodedText kValActKeyFlag{"flag"};
inline constexpr EncodedText kValActKeyId{"id"};
inline constexpr EncodedText kValActKeyHundreds{"hundreds"};
inline constexpr EncodedText kValActKeyTens{"tens"};
inline constexpr EncodedText kValActKeyUnits{"units"};
inline constexpr EncodedText kValActKeyText{"text"};
inline constexpr EncodedText kValActHighlightA{"ActivityEntryButton"};
inline constexpr EncodedText kValActHighlightB{"ActivityValueTab"};
// The window script function the tab calls, reached from the globals as UI.children.gameui.
inline constexpr EncodedText kValActScriptRoot{"UI"};
inline constexpr EncodedText kValActScriptChildren{"children"};
inline constexpr EncodedText kValActScriptGameUI{"gameui"};
inline constexpr EncodedText kValActScriptFunction{"OnUpdateValActTab"};

// ---- Royal cards and their card file ----
// The nine script functions of the royal cards, in registration order.
inline constexpr EncodedText kFnRefreshTaskCards{"lua_RefreshTaskCards"};
inline constexpr EncodedText kFnGiveupCurrTask{"lua_GiveupCurrTask"};
inline constexpr EncodedText kFnGetRoyalTask{"lua_GetRoyalTask"};
inline constexpr EncodedText kFnGetRoyalTaskDetail{"lua_GetRoyalTaskDetail"};
inline constexpr EncodedText kFnDoTaskImmediate{"lua_DoTaskImmediate"};
inline constexpr EncodedText kFnGetTaskReward{"lua_GetTaskReward"};
inline constexpr EncodedText kFnCheckUnsubmitTask{"lua_CheckUnsubmitTask"};
inline constexpr EncodedText kFnGetRemainImmTimes{"lua_GetRemainImmTimes"};
inline constexpr EncodedText kFnOpenRoyalRewardDlg{"lua_OpenRoyalRewardDlg"};
// The message boxes: caption, check caption and the four texts.
inline constexpr EncodedText kRoyalBoxCaption{"Message"};
inline constexpr EncodedText kRoyalBoxCheckText{"Check Message"};
inline constexpr EncodedText kRoyalBoxRefresh{"\xc4\xe3\xca\xc7\xb7\xf1\xd2\xaa\xcb\xa2\xd0\xc2\xcb\xf9\xd3\xd0\xbf\xa8\xc5\xc6\xa3\xbf"};  // "你是否要刷新所有卡牌？"
inline constexpr EncodedText kRoyalBoxGiveUp{"\xb1\xbe\xb4\xce\xd0\xfc\xc9\xcd\xc1\xee\xc1\xec\xc8\xa1\xb4\xce\xca\xfd\xd2\xd1\xcf\xfb\xba\xc4\xa3\xac\xc4\xe3\xc8\xb7\xb6\xa8\xd2\xaa\xb7\xc5\xc6\xfa\xb4\xcb\xc8\xce\xce\xf1\xc2\xf0\xa3\xbf"};  // "本次悬赏令领取次数已消耗，你确定要放弃此任务吗？"
inline constexpr EncodedText kRoyalBoxClaim{"\xc4\xfa\xb5\xc4\xc8\xce\xce\xf1\xc9\xd0\xce\xb4\xc1\xec\xc8\xa1\xbd\xb1\xc0\xf8\xa3\xac\xca\xc7\xb7\xf1\xc1\xa2\xbc\xb4\xc1\xec\xc8\xa1\xbd\xb1\xc0\xf8\xa3\xbf"};  // "您的任务尚未领取奖励，是否立即领取奖励？"
inline constexpr EncodedText kRoyalBoxNotDone{"\xc4\xfa\xb5\xc4\xc8\xce\xce\xf1\xc9\xd0\xce\xb4\xcd\xea\xb3\xc9\xa3\xac\xbb\xb9\xb2\xbb\xc4\xdc\xbd\xd3\xc8\xa1\xd0\xc2\xb5\xc4\xd0\xfc\xc9\xcd\xc1\xee"};  // "您的任务尚未完成，还不能接取新的悬赏令"
// The tips.
inline constexpr EncodedText kRoyalTipPrestigeUsed{"\xbd\xf1\xcc\xec\xb5\xc4\xcd\xfe\xcd\xfb\xc1\xa2\xbc\xb4\xcd\xea\xb3\xc9\xb4\xce\xca\xfd\xd2\xd1\xba\xc4\xbe\xa1"};  // "今天的威望立即完成次数已耗尽"
inline constexpr EncodedText kRoyalTipPrestigeLow{"\xc4\xfa\xb5\xc4\xcd\xfe\xcd\xfb\xd6\xb5\xb2\xbb\xd7\xe3\xa3\xac\xb2\xbb\xc4\xdc\xc1\xa2\xbc\xb4\xcd\xea\xb3\xc9\xc8\xce\xce\xf1"};  // "您的威望值不足，不能立即完成任务"
inline constexpr EncodedText kRoyalTipVipUsed{"\xbd\xf1\xcc\xec\xb5\xc4VIP\xc1\xa2\xbc\xb4\xcd\xea\xb3\xc9\xb4\xce\xca\xfd\xd2\xd1\xba\xc4\xbe\xa1"};  // "今天的VIP立即完成次数已耗尽"
inline constexpr EncodedText kRoyalTipDailyLimit{"\xc4\xe3\xbd\xf1\xcc\xec\xb5\xc4\xbb\xca\xb0\xf1\xc8\xce\xce\xf1\xca\xfd\xd2\xd1\xbe\xad\xcd\xea\xb3\xc9\xa3\xac\xb2\xbb\xc4\xdc\xd4\xd9\xbd\xd3\xc8\xa1\xc8\xce\xce\xf1\xc1\xcb"};  // "你今天的皇榜任务数已经完成，不能再接取任务了"
inline constexpr EncodedText kRoyalTipTooOften{"\xc4\xfa\xb5\xc4\xcb\xa2\xd0\xc2\xb9\xfd\xd3\xda\xc6\xb5\xb7\xb1"};  // "您的刷新过于频繁"
// The reward text of the running card, by silver above 10000 and shards; "\\n" stays the two
// characters backslash and n, which the window script turns into a line break.
inline constexpr EncodedText kRoyalRewardBig{"\xbb\xf1\xb5\xc3\xbe\xad\xd1\xe9%d\xcd\xf2\\n\xbb\xf1\xb5\xc3\xd2\xf8\xc1\xbd%d\xcd\xf2"};  // "获得经验%d万\n获得银两%d万"
inline constexpr EncodedText kRoyalRewardBigShards{"\xbb\xf1\xb5\xc3\xbe\xad\xd1\xe9%d\xcd\xf2\\n\xbb\xf1\xb5\xc3\xd2\xf8\xc1\xbd%d\xcd\xf2\\n\xcb\xe6\xbb\xfa\xc3\xd8\xc1\xe9\xc9\xf1\xb5\xa4\xcb\xe9\xc6\xac%d\xb8\xf6"};  // "获得经验%d万\n获得银两%d万\n随机秘灵神丹碎片%d个"
inline constexpr EncodedText kRoyalRewardSmall{"\xbb\xf1\xb5\xc3\xbe\xad\xd1\xe9%d\xcd\xf2\\n\xbb\xf1\xb5\xc3\xd2\xf8\xc1\xbd%d"};  // "获得经验%d万\n获得银两%d"
inline constexpr EncodedText kRoyalRewardSmallShards{"\xbb\xf1\xb5\xc3\xbe\xad\xd1\xe9%d\xcd\xf2\\n\xbb\xf1\xb5\xc3\xd2\xf8\xc1\xbd%d\\n\xcb\xe6\xbb\xfa\xc3\xd8\xc1\xe9\xc9\xf1\xb5\xa4\xcb\xe9\xc6\xac%d\xb8\xf6"};  // "获得经验%d万\n获得银两%d\n随机秘灵神丹碎片%d个"
// The arguments of the events "OnUpdateRoyalTask", "ShowRoyalMsgBox" and "PlayRoyalCardEffect".
inline constexpr EncodedText kRoyalUpdateFormat{"%d,%d,%d,'%s'"};
inline constexpr EncodedText kRoyalMsgBoxFormat{"%d,%d"};
inline constexpr EncodedText kRoyalCardEffectFormat{"%d"};
// The refresh effect, the three card pictures and the activity list window.
inline constexpr EncodedText kRoyalRefreshEffect{"TX60_14087.eff"};
inline constexpr EncodedText kRoyalImageHover{"res/uires/questor/royaltask/hover.gsa"};
inline constexpr EncodedText kRoyalImageDone{"res/uires/questor/royaltask/done.gsa"};
inline constexpr EncodedText kRoyalImageGiveUp{"res/uires/questor/royaltask/giveup.gsa"};
inline constexpr EncodedText kActivityListWindow{"UI.gameui.activitylistdlg"};
// The card file and its magic (written with its terminating zero).
inline constexpr EncodedText kRoyalCardFile{"./Config/Original/RoyalCards.dat"};
inline constexpr EncodedText kRoyalCardMagic{"ZorRoyal"};

// ---- Activity calendar ----
// The calendar's script functions, in registration order.
inline constexpr EncodedText kFnActivityCount{"lua_Task_Activitylist_GetCount"};
inline constexpr EncodedText kFnActivityDetail{"lua_Task_Activitylist_GetDetail"};
inline constexpr EncodedText kFnActivitySort{"lua_Task_Activitylist_Sort"};
inline constexpr EncodedText kFnActivityFilter{"lua_Task_Activitylist_Filter"};
inline constexpr EncodedText kFnActivityInfo{"lua_Task_Activitylist_GetInfo"};
inline constexpr EncodedText kFnActivitySelById{"lua_Task_Activitylisy_GetSelByActid"};
// The five category icons, by category icon index.
inline constexpr EncodedText kActivityCategoryIcon0{"UI/Activity/Category0.tga"};
inline constexpr EncodedText kActivityCategoryIcon1{"UI/Activity/Category1.tga"};
inline constexpr EncodedText kActivityCategoryIcon2{"UI/Activity/Category2.tga"};
inline constexpr EncodedText kActivityCategoryIcon3{"UI/Activity/Category3.tga"};
inline constexpr EncodedText kActivityCategoryIcon4{"UI/Activity/Category4.tga"};
// The host modules and tables of the calendar, and the type name of its icon objects.
inline constexpr EncodedText kModuleActivitySwitch{kHostModuleActivitySwitch};
inline constexpr EncodedText kModuleWeeklyStart{kHostModuleWeeklyStart};
inline constexpr EncodedText kModuleDailyStart{kHostModuleDailyStart};
inline constexpr EncodedText kModuleActivityIcon{kHostModuleActivityIcon};
inline constexpr EncodedText kTableActivity{::kTableActivity};
inline constexpr EncodedText kTableActivityEntry{::kTableActivityEntry};
// The keys of an activity's detail table, after "id", in the order they are set.
inline constexpr EncodedText kActivityKeyId{"id"};
inline constexpr EncodedText kActivityKeyDetail1{"desc1"};
inline constexpr EncodedText kActivityKeyDetail2{"desc2"};
inline constexpr EncodedText kActivityKeyDetail3{"desc3"};
inline constexpr EncodedText kActivityKeyName{"name"};
inline constexpr EncodedText kActivityKeyRewardCount{"rewardCount"};
inline constexpr EncodedText kActivityKeyNpc{"npc"};
inline constexpr EncodedText kActivityKeyDetail4{"desc4"};
inline constexpr EncodedText kActivityKeyDetail5{"desc5"};
inline constexpr EncodedText kActivityKeyDetail6{"desc6"};
inline constexpr EncodedText kActivityKeyDetail7{"desc7"};
// The drawn row: status (open now, not open), the all-day text, the time window (start hour,
// minute, end hour, minute) and the level range (minimum, maximum).
inline constexpr EncodedText kActivityOpenNow{"\xbd\xf8\xd0\xd0\xd6\xd0"};  // "进行中"
inline constexpr EncodedText kActivityNotOpen{"\xce\xb4\xbf\xaa\xc6\xf4"};  // "未开启"
inline constexpr EncodedText kActivityAllDay{"\xc8\xab\xcc\xec"};  // "全天"
inline constexpr EncodedText kActivityTimeFormat{"%02d:%02d-%02d:%02d"};
inline constexpr EncodedText kActivityLevelFormat{"%d-%d"};
// The entries of the activity information: the count with a limit (value, limit), a single number
// (the count without limit, the total, the weekday of activity 1001) and the total without value.
inline constexpr EncodedText kActivityCountFormat{"%d/%d"};
inline constexpr EncodedText kActivityNumberFormat{"%d"};
inline constexpr EncodedText kActivityNoValue{"-"};
// The NPC of an activity's detail: a link or a plain name (1, NPC id, name), or the fallback format
// with the fallback text when the NPC has no place.
inline constexpr EncodedText kActivityNpcLink{"[link=%d,%d]%s[/link]"};
inline constexpr EncodedText kActivityNpcPlain{"[name=%d,%d]%s[/name]"};
inline constexpr EncodedText kActivityNpcFallbackFormat{"%s"};
inline constexpr EncodedText kActivityNpcFallback{"\xce\xb4\xd6\xaa"};  // "未知"

} // namespace txt
