#pragma once
// Every dialog context record of the game, for openers that need several families.
#include "ui/dialog_context_base.h"
#include "ui/dialog_contexts_account.h"
#include "ui/dialog_contexts_battles.h"
#include "ui/dialog_contexts_common.h"
#include "ui/dialog_contexts_economy.h"
#include "ui/dialog_contexts_events.h"
#include "ui/dialog_contexts_guides.h"
#include "ui/dialog_contexts_levels.h"
#include "ui/dialog_contexts_minigames.h"
#include "ui/dialog_contexts_social.h"
