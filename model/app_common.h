#pragma once

// Everything of the settings model in one include: the tables with their keys and rules, the
// output code tables, the board catalogue with the key maps, and the board generation names.
#include "inputcodes.h"
#include "settingkeys.h"
#include "settingstables.h"
#include "svconst.h"
#include "tablerules.h"
#include "zeltaboards.h"
