#pragma once
// Every dialog context record of the game, for openers that need several families.
#include "ui/dialogs/dialog_context_base.h"
#include "ui/dialogs/dialog_contexts_account.h"
#include "ui/dialogs/dialog_contexts_battles.h"
#include "ui/dialogs/dialog_contexts_common.h"
#include "ui/dialogs/dialog_contexts_economy.h"
#include "ui/dialogs/dialog_contexts_events.h"
#include "ui/dialogs/dialog_contexts_guides.h"
#include "ui/dialogs/dialog_contexts_levels.h"
#include "ui/dialogs/dialog_contexts_minigames.h"
#include "ui/dialogs/dialog_contexts_social.h"
