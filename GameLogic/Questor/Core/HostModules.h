#pragma once
// The host modules that start-up looks up by name, stored module-wide. Every user tests its pointer
// for null: a host may lack any of them.
#include "IActorMgr.h"
#include "IAreaModule.h"
#include "IChatModule.h"
#include "ICursorModule.h"
#include "IDataTableModule.h"
#include "IDisplayModule.h"
#include "IEffectAttach.h"
#include "IEffectFactory.h"
#include "IFileModule.h"
#include "IItemModule.h"
#include "ILinkModule.h"
#include "INetModule.h"
#include "INpcDialogModule.h"
#include "IPlayerValueModule.h"
#include "IRecordModule.h"
#include "IResourceModule.h"
#include "IScriptEngine.h"
#include "ITableModule.h"
#include "ITeamModule.h"
#include "ITimeModule.h"
#include "ITipModule.h"
#include "IUIModule.h"
#include "IWindowModule.h"

extern IChatModule* g_pChatModule;
extern INpcDialogModule* g_pNpcDialogModule;
extern INetModule* g_pNetModule;
extern IUIModule* g_pUIModule;
extern IScriptEngine* g_pScriptEngine;
extern IItemModule* g_pItemModule;
extern ITableModule* g_pTableModule;
extern IActorMgr* g_pActorMgr;
extern IModule* g_pSpareModule;
extern IEffectAttach* g_pEffectAttach;
extern IEffectFactory* g_pEffectFactory;
extern IResourceModule* g_pResourceModule;
extern IDataTableModule* g_pDataTables;
extern ITipModule* g_pTipModule;
extern ILinkModule* g_pLinkModule;
extern IWindowModule* g_pWindowModule;
extern IAreaModule* g_pAreaModule;
extern IFileModule* g_pFileModule;
extern ITimeModule* g_pTimeModule;
extern ITeamModule* g_pTeamModule;
extern IPlayerValueModule* g_pPlayerValueModule;
extern IDisplayModule* g_pDisplayModule;
extern IRecordModule* g_pRecordModule;
extern ICursorModule* g_pCursorModule;

// Forgets every host module pointer (the module object that bound them is gone).
void ClearHostModules();
