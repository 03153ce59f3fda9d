#pragma once

// Everything of the settings model in one include: the tables with their keys and rules, the
// output code tables, the board catalogue with the key maps, and the board generation names.
#include "model/inputcodes.h"
#include "model/settingkeys.h"
#include "model/settingstables.h"
#include "model/svconst.h"
#include "model/tablerules.h"
#include "model/zeltaboards.h"
