// The window logic every front end shares, with no toolkit: what the window holds and where (the controls
// in twips, their arrays, the tab order, the colours, the font, each box's name, tooltip and the box each
// show button fills), the button handler over the window's four text slots, the window's side of a click
// and of a box's new text, the tooltips' and the error report's texts, and what a box keeps of a paste. A
// front end builds its window from these and adds only what its toolkit needs.
#pragma once

#include "main_window/cmd_click.h"
#include "main_window/controls.h"
#include "main_window/error_description.h"
#include "main_window/layout.h"
#include "main_window/text.h"
#include "main_window/tooltips.h"
#include "main_window/window.h"
