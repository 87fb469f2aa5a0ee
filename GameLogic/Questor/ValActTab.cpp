/*
 * Gives the class empty bodies: Init and OnServerMessage have no effect.
 */
#include "ValActTab.h"

CValActTab::CValActTab() = default;
CValActTab::~CValActTab() = default;

void CValActTab::Init() {}

void CValActTab::OnServerMessage(const std::uint8_t*, std::size_t) {}
