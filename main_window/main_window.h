// The window logic every front end shares, with no toolkit: what the window holds and where (layout.h: the
// controls in twips, the tab order, the colours, the font, the box each show button fills and each box's
// tooltip), the button handler over the window's four text slots (cmd_click.h), the tooltips' texts
// (tooltips.h), what the top-level error report says (error_description.h) and what a box keeps of a paste
// (text.h). A front end builds its window from these and adds only what its toolkit needs.
#pragma once

#include "main_window/cmd_click.h"
#include "main_window/error_description.h"
#include "main_window/layout.h"
#include "main_window/text.h"
#include "main_window/tooltips.h"
