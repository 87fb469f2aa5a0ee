/*
 * Defines the module-wide pointers through which the task code reaches its host, and the routine
 * that resets them. CQuestor::BindHostModules fills them at start-up, and a stop leaves them set.
 * The CQuestor destructor clears them last, after OnShutdown, which still needs g_pUIModule.
 */
#include "Core/HostModules.h"

// Null is a constant initializer, so these hold null before the constructor of any static object
// runs, whatever the file order.
IChatModule* g_pChatModule = nullptr;
INpcDialogModule* g_pNpcDialogModule = nullptr;
INetModule* g_pNetModule = nullptr;
IUIModule* g_pUIModule = nullptr;
IScriptEngine* g_pScriptEngine = nullptr;
IItemModule* g_pItemModule = nullptr;
ITableModule* g_pTableModule = nullptr;
IActorMgr* g_pActorMgr = nullptr;
IModule* g_pSpareModule = nullptr;
IEffectAttach* g_pEffectAttach = nullptr;
IEffectFactory* g_pEffectFactory = nullptr;
IResourceModule* g_pResourceModule = nullptr;
IDataTableModule* g_pDataTables = nullptr;
ITipModule* g_pTipModule = nullptr;
ILinkModule* g_pLinkModule = nullptr;
IWindowModule* g_pWindowModule = nullptr;
IAreaModule* g_pAreaModule = nullptr;
IFileModule* g_pFileModule = nullptr;
ITimeModule* g_pTimeModule = nullptr;
ITeamModule* g_pTeamModule = nullptr;
IPlayerValueModule* g_pPlayerValueModule = nullptr;
IDisplayModule* g_pDisplayModule = nullptr;
IRecordModule* g_pRecordModule = nullptr;
ICursorModule* g_pCursorModule = nullptr;

// Drops the pointers only and releases no module. A pointer added above needs its line here too,
// or it would outlast the object that bound it.
void ClearHostModules()
{
    g_pChatModule = nullptr;
    g_pNpcDialogModule = nullptr;
    g_pNetModule = nullptr;
    g_pUIModule = nullptr;
    g_pScriptEngine = nullptr;
    g_pItemModule = nullptr;
    g_pTableModule = nullptr;
    g_pActorMgr = nullptr;
    g_pSpareModule = nullptr;
    g_pEffectAttach = nullptr;
    g_pEffectFactory = nullptr;
    g_pResourceModule = nullptr;
    g_pDataTables = nullptr;
    g_pTipModule = nullptr;
    g_pLinkModule = nullptr;
    g_pWindowModule = nullptr;
    g_pAreaModule = nullptr;
    g_pFileModule = nullptr;
    g_pTimeModule = nullptr;
    g_pTeamModule = nullptr;
    g_pPlayerValueModule = nullptr;
    g_pDisplayModule = nullptr;
    g_pRecordModule = nullptr;
    g_pCursorModule = nullptr;
}
