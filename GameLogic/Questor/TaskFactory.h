#pragma once
// CreateTask: the task object of a configuration row, of the class its kind and auto-submit mode
// ask for. The caller (the task manager) owns it; null when it cannot be allocated.
#include "TaskConfig.h"

class CTask;

CTask* CreateTask(const STaskConfig& row);
